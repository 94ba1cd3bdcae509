#pragma once

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class TfmEdit_oplata;
}
struct PaymentSelection;

// "Печать/Внесение сведений об оплате": adds or edits one payment record and
// prints its document. The mode lives in the caption, as the records window
// sets it before editing; closing goes back to adding.
class TfmEdit_oplata : public QDialog
{
    Q_OBJECT
public:
    static const QString EditCaption;  // "Редактирование данных об оплате"
    static const QString AddCaption;   // "Внесение сведений об оплате"
    static const QString FirstCaption; // "Печать/Внесение сведений об оплате"

    explicit TfmEdit_oplata(PaymentSelection &selection, QWidget *parent = nullptr);
    ~TfmEdit_oplata() override;

    bool isEditing() const;

    // Fills the fields before showing; kind is the stored text (none when it
    // matches no item), status "Оплачено" when paid.
    void loadRecord(const QDate &date, const QString &amount, const QString &number, bool paid,
                    const QString &kind);
    void prepareAdding(const QDate &date);
    // Refreshes the print button and the purpose box for the chosen kind.
    void kindChanged();

    void stepAmount(int delta);
    bool save();
    void printDocument();

signals:
    // A record was written; recordId is its key.
    void saved(int recordId);
    void printing(bool busy);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void savePurpose();
    void setPurposeGray(bool gray);

    std::unique_ptr<Ui::TfmEdit_oplata> ui;
    PaymentSelection &m_sel;
    bool m_loading = false;
};
