#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmSchool;
}
class QLineEdit;

// "Реквизиты автошколы": the school's particulars in row 1 of SCHOOL.
class TfmSchool : public QDialog
{
    Q_OBJECT
public:
    explicit TfmSchool(QWidget *parent = nullptr);
    ~TfmSchool() override;

    // Reads the row into the fields; done on every show.
    void loadFromDatabase();
    // "Обновить реквизиты". True when the row was written.
    bool updateDetails();

signals:
    void schoolChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Field
    {
        QLineEdit *edit;
        const char *column;
    };
    QList<Field> fields() const;
    void edited();

    std::unique_ptr<Ui::TfmSchool> ui;
    bool m_loading = false;
};
