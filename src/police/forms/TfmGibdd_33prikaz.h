#pragma once

#include <QDate>
#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStringListModel;

namespace Ui {
class TfmGibdd_33prikaz;
}

// "Документы в ГИБДД (приказ №33)": one tab per paper, a group shared by
// the tabs, and the texts typed kept in config.ini for the next time.
class TfmGibdd_33prikaz : public QDialog
{
    Q_OBJECT
public:
    explicit TfmGibdd_33prikaz(QWidget *parent = nullptr);
    ~TfmGibdd_33prikaz() override;

    // The date the papers are signed; today unless a test sets it.
    void setToday(const QDate &today) { m_today = today; }

    int currentGroup() const;
    void chooseGroup(int groupId);
    // Writes every field; false (the buttons stay enabled) when the file cannot be written.
    bool saveSettings();

    void printEvaluation();
    void printExams();
    void printTrainees();
    void printCandidates();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadSettings();
    void loadGroups();
    void groupChosen(QComboBox *from);
    void groupChanged();
    void setSaveEnabled(bool enabled);
    void editTemplates();
    // The field's text for printing: nothing when it shows its hint.
    QString field(const QLineEdit *edit) const;
    bool refuse(const QString &text);

    std::unique_ptr<Ui::TfmGibdd_33prikaz> ui;
    QStringListModel *m_trainees = nullptr;
    QList<QComboBox *> m_groupBoxes;
    QList<QLineEdit *> m_fields;
    QDate m_today;
};
