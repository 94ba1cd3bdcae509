#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmShablon;
}
class QTreeWidgetItem;

// "Шаблоны и образцы документов": the template library by section.
class TfmShablon : public QDialog
{
    Q_OBJECT
public:
    explicit TfmShablon(QWidget *parent = nullptr);
    ~TfmShablon() override;

    static const QString TemplateHelp;
    static const QString SampleHelp;

private:
    void selectionChanged();
    void editTemplate();
    void editSample();

    std::unique_ptr<Ui::TfmShablon> ui;
};
