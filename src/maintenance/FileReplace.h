#pragma once

#include <QString>

// Moves from over to in one step: at every moment `to` is either the old
// file or the new one, never missing or half-written.
bool replaceFileAtomically(const QString &from, const QString &to, QString *error = nullptr);
