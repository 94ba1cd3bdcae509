#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmAgeRange;
}
class QCheckBox;
class QLineEdit;
class QSpinBox;

// "Возрастной диапазон": a name, a start age and an optional end age.
class TfmAgeRange : public QDialog
{
    Q_OBJECT

public:
    explicit TfmAgeRange(QWidget *parent = nullptr);
    ~TfmAgeRange() override;
    void prepare(const QString &name);

    QString rangeName() const;
    int from() const;
    int to() const; // 0 without an end

    QLineEdit *nameField() const;
    QSpinBox *fromField() const;
    QSpinBox *toField() const;
    QCheckBox *openEnded() const;

private:
    std::unique_ptr<Ui::TfmAgeRange> ui;
};
