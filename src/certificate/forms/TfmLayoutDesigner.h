#pragma once

#include "certificate/layout/CertificateLayout.h"

#include <QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGraphicsScene;
class QLabel;
class QLineEdit;
class QUndoStack;
class LayoutObjectItem;
class RulerView;

// The certificate layout designer: the sheet at real size with a
// millimetre ruler, text objects dragged and resized with snapping, their
// name, text, font and alignment edited beside it; every change undoable.
class TfmLayoutDesigner : public QDialog
{
    Q_OBJECT
public:
    explicit TfmLayoutDesigner(QWidget *parent = nullptr);
    ~TfmLayoutDesigner() override;

    // Opens a layout file; a damaged or foreign one is refused with a
    // message naming it, and the designer keeps what it had.
    bool openFile(const QString &path);
    void setLayoutData(const CertificateLayout &layout, const QString &path);
    const CertificateLayout &layoutData() const { return m_layout; }
    QString filePath() const { return m_path; }
    QUndoStack *undoStack() const { return m_undo; }
    RulerView *view() const { return m_view; }

    // "Сохранить": a delivered or the default layout is replaced only after asking.
    bool save();
    // "Сохранить как…" in the layouts' folder.
    bool saveAs();
    bool saveTo(const QString &path);

    // Undoable edits, also used by the property fields and the mouse.
    void changeObject(int index, const LayoutObject &after, const QString &what);
    void addObject();
    void removeSelected();
    void selectObject(int index);
    int selectedIndex() const;

    // Called by the undo commands.
    void applyObject(int index, const LayoutObject &object);
    void insertObject(int index, const LayoutObject &object);
    void takeObject(int index);

protected:
    void reject() override;

private:
    void buildUi();
    void rebuildScene();
    void showSelected();
    void commitFields();
    void commitItems();
    void showTitle();
    bool askToKeepChanges();

    CertificateLayout m_layout;
    QString m_path;
    QUndoStack *m_undo = nullptr;
    QGraphicsScene *m_scene = nullptr;
    RulerView *m_view = nullptr;
    QList<LayoutObjectItem *> m_items;
    bool m_showing = false;

    QLineEdit *m_name = nullptr;
    QLineEdit *m_text = nullptr;
    QFontComboBox *m_font = nullptr;
    QDoubleSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QComboBox *m_align = nullptr;
    QDoubleSpinBox *m_x = nullptr;
    QDoubleSpinBox *m_y = nullptr;
    QDoubleSpinBox *m_w = nullptr;
    QDoubleSpinBox *m_h = nullptr;
    QLabel *m_status = nullptr;
};
