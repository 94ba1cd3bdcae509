#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmShablonSvidet;
}

// "Выбор шаблона свидетельства о профессии водителя": the front layouts of
// the folder, the default one, and the designer for any of them.
class TfmShablonSvidet : public QDialog
{
    Q_OBJECT
public:
    explicit TfmShablonSvidet(QWidget *parent = nullptr);
    ~TfmShablonSvidet() override;

    void reload();
    bool selectName(const QString &name);
    QString selectedName() const;

    void editSelected();
    void openOther();
    void deleteSelected();
    void makeDefault();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showStatus();
    void enableButtons();
    void design(const QString &path);

    std::unique_ptr<Ui::TfmShablonSvidet> ui;
};
