#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmVygruzka_gibdd;
}

// "Выгрузка данных в ГИБДД": the school's region and a group; the group's
// candidates are written into a copy of the police workbook template.
class TfmVygruzka_gibdd : public QDialog
{
    Q_OBJECT
public:
    static const QString HelpText;
    static const QString HelpCaption;

    explicit TfmVygruzka_gibdd(QWidget *parent = nullptr);
    ~TfmVygruzka_gibdd() override;

    void generate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reloadGroups();
    void tell(const QString &path, const QStringList &problems);

    std::unique_ptr<Ui::TfmVygruzka_gibdd> ui;
};
