#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

// "Возрастной диапазон": a name, a start age and an optional end age.
class TfmAgeRange : public QDialog
{
    Q_OBJECT

public:
    explicit TfmAgeRange(QWidget *parent = nullptr);
    void prepare(const QString &name);

    QString rangeName() const;
    int from() const;
    int to() const; // 0 without an end

    QLineEdit *nameField() const { return m_name; }
    QSpinBox *fromField() const { return m_from; }
    QSpinBox *toField() const { return m_to; }
    QCheckBox *openEnded() const { return m_open; }

private:
    QLineEdit *m_name = nullptr;
    QSpinBox *m_from = nullptr;
    QSpinBox *m_to = nullptr;
    QCheckBox *m_open = nullptr;
};
