#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmNumber_svidet;
}

// The certificate of one trainee: series, number among the blanks on hand,
// issue date and grade. Nothing is written before "ОК"; then the whole
// change (the new blank issued, the old one back on hand, the results moved)
// is one transaction.
class TfmNumber_svidet : public QDialog
{
    Q_OBJECT
public:
    explicit TfmNumber_svidet(QWidget *parent = nullptr);
    ~TfmNumber_svidet() override;

    // Loads the trainee; false (after saying why) when he cannot be read.
    bool prepare(qint64 studentId);
    void ok();

private:
    void seriesChosen();
    void numberChosen();
    // False when the user wants the previous blank back (it is selected again).
    bool confirmChange();
    void fillNumbers(const QString &series);
    QString chosenSeries() const;
    qint64 chosenNumber() const;

    std::unique_ptr<Ui::TfmNumber_svidet> ui;
    qint64 m_student = 0;
    QString m_prevSeries;
    qint64 m_prevNumber = 0;
    bool m_releaseAgreed = false;
};
