#pragma once

#include "navigation/Navigator.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>

// The commands of the main window's ribbon and application menu, in ribbon
// order, with their screen tips.
struct MainCommand
{
    QString id; // object name of the action, "actBackup"
    QString page; // ribbon page; empty for a command of the application menu only
    QString group;
    QString caption;
    QString header;
    QString description;
    QString icon;
    QKeySequence shortcut;
    std::optional<Navigator::Screen> screen; // opens this screen; otherwise the window handles the id
    Navigator::Show show = Navigator::Show::Modal;
};

const QList<MainCommand> &mainCommands();

// Commands repeated in the application menu, in menu order; "" is a separator.
QStringList applicationMenuCommands();
