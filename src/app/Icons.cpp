#include "app/Icons.h"

QString appIconPath(const QString &name) { return QStringLiteral(":/icons/%1.svg").arg(name); }

QIcon appIcon(const QString &name) { return name.isEmpty() ? QIcon() : QIcon(appIconPath(name)); }
