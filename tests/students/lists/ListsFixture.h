#pragma once

#include "StudentDbFixture.h"

#include "students/ReferenceLists.h"

#include <QSqlQuery>
#include <QStringList>

// Trainees written straight into the fixture database: only the columns a
// list shows, the others left without a value as an import leaves them.
struct ListsFixture : StudentDbFixture
{
    int addTrainee(int group, const QString &family, const QString &name, const QString &otchestvo,
                   bool deleted = false, const QString &why = QString()) const
    {
        return int(insert(QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, "
                                         "student_otchestvo, student_birthday, student_deleted, student_del_why) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {group, family, name, otchestvo, QDate(2000, 1, 15), deleted ? 1 : 0,
                           why.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(why)}));
    }

    // Every column of the row exactly as stored: type and bytes.
    // A stored row as it reads after one more save: every save moves the
    // row version on by one, the other columns stay.
    static QStringList afterOneSave(QStringList row)
    {
        const QString prefix = QStringLiteral("quote(row_version)=");
        for (QString &column : row)
            if (column.startsWith(prefix))
                column = prefix + QString::number(column.mid(prefix.size()).toInt() + 1);
        return row;
    }
    QStringList storedRow(const QString &table, const QString &key, int id) const
    {
        QStringList columns;
        QSqlQuery info(db());
        info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (info.next())
            columns << QStringLiteral("quote(%1)").arg(info.value(1).toString());
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.join(u','), table, key));
        q.addBindValue(id);
        QStringList out;
        if (q.exec() && q.next())
            for (int i = 0; i < columns.size(); ++i)
                out << columns[i] + QLatin1Char('=') + q.value(i).toString();
        return out;
    }

    QStringList abbreviations() const
    {
        QStringList a;
        for (const ReferenceLists::SettlementKind &k : ReferenceLists::settlementKinds(address()))
            a << k.abbreviation;
        return a;
    }
};
