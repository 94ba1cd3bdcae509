#pragma once

#include "DbFixture.h"

// A fresh main database opened as the main connection, in a throw-away data
// folder, with a scripted prompter.
class MainDbFixture : public DbFixture
{
public:
    MainDbFixture()
    {
        path = folder.path(QStringLiteral("main.sqlite"));
        m_ok = openCopy(Database::Kind::Main, path);
    }

    QString path;
};
