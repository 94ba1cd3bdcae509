#pragma once

#include <QIcon>
#include <QString>

// The program's own pictures, drawn as SVG and delivered in the resources.
QIcon appIcon(const QString &name);
QString appIconPath(const QString &name);
