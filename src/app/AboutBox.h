#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutBox;
}
struct MakerInfo;

// "О программе": title, version and the maker's support contacts.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);
    ~AboutBox() override;

    void setMakerInfo(const MakerInfo &info);

private:
    std::unique_ptr<Ui::AboutBox> ui;
};
