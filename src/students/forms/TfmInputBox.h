#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmInputBox;
}

// "Ввод данных для справочника": one new entry for a reference list. The
// caller's initial text is a grey hint, so OK stays off until something
// else is typed.
class TfmInputBox : public QDialog
{
    Q_OBJECT
public:
    explicit TfmInputBox(QWidget *parent = nullptr);
    ~TfmInputBox() override;

    void setup(const QString &label, const QString &hint);
    // The entry confirmed with OK; empty when cancelled.
    QString InputBox_text() const { return m_text; }

    // Shows the dialog modally; the confirmed text or an empty one.
    static QString ask(QWidget *parent, const QString &label, const QString &hint);

private:
    void updateOk();

    std::unique_ptr<Ui::TfmInputBox> ui;
    QString m_text;
};
