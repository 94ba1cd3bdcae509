#pragma once

#include <QString>

// A ribbon screen tip: the header in bold above its description.
QString screenTip(const QString &header, const QString &description = QString());
