#pragma once

#include "exam/ExamResults.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmProtokol;
}

// "Протокол итоговой аттестации": a group, one of its protocols and the
// examination board.
class TfmProtokol : public QDialog
{
    Q_OBJECT
public:
    explicit TfmProtokol(QWidget *parent = nullptr);
    ~TfmProtokol() override;

    // The group chosen when the dialog opens next (0: none).
    void setStartGroup(qint64 groupId) { m_startGroup = groupId; }
    void groupChosen();
    void print();

    static const QString HelpText;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfmProtokol> ui;
    QList<ExamResults::ProtocolEntry> m_entries;
    qint64 m_startGroup = 0;
};
