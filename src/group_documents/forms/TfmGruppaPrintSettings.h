#pragma once

#include "group_documents/list/GroupListSettings.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmGruppaPrintSettings;
}

// The texts of the printed group list: transmission abbreviations,
// citizenship and the birth date format. "Сохранить" hands them back to the
// list screen; they reach config.ini only with its "Сохранить настройки".
class TfmGruppaPrintSettings : public QDialog
{
    Q_OBJECT
public:
    explicit TfmGruppaPrintSettings(QWidget *parent = nullptr);
    ~TfmGruppaPrintSettings() override;

    // Shows the values; the caption names the screen it configures.
    void setValues(const GroupList::Settings &settings, const QString &screenTitle);
    // The shown values over settings; a format not among the offered ones is kept.
    void applyTo(GroupList::Settings &settings) const;

private:
    std::unique_ptr<Ui::TfmGruppaPrintSettings> ui;
};
