#pragma once

#include "exam/ExamResults.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmProtokolExam;
}

// "ПРОТОКОЛ ПРОВЕДЕНИЯ ЭКЗАМЕНОВ": a group, a protocol chosen from its list
// or a number typed, and the examiner.
class TfmProtokolExam : public QDialog
{
    Q_OBJECT
public:
    explicit TfmProtokolExam(QWidget *parent = nullptr);
    ~TfmProtokolExam() override;

    void groupChosen();
    void print();
    // The chosen entry while its text stands unchanged in the field.
    std::optional<ExamResults::ProtocolEntry> chosenEntry() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    std::unique_ptr<Ui::TfmProtokolExam> ui;
    QList<ExamResults::ProtocolEntry> m_entries;
};
