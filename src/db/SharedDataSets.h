#pragma once

#include "db/SchoolRecord.h"

#include <QObject>
#include <QStringList>

class QSqlQueryModel;

// The four data sets that stay open for the whole run and that screens read:
// trainees (by group), groups, categories and the school row with its licence.
class SharedDataSets : public QObject
{
    Q_OBJECT
public:
    explicit SharedDataSets(QObject *parent = nullptr);
    ~SharedDataSets() override;

    // Opens the four sets on the main connection, in order, each read in
    // full so that no statement keeps the file's read lock; returns the
    // driver's text of every failure (the sets that failed stay empty).
    QStringList open();
    void close();

    // Read in full when first asked for; prefer a query of just what a
    // screen shows.
    QSqlQueryModel *student() const;
    QSqlQueryModel *gruppa() const { return m_gruppa; }
    QSqlQueryModel *categoryTc() const { return m_category; }
    // The school row with its licence, read through the one school loader.
    const SchoolRecord &school() const { return m_school; }

    // The category's printed name by key; empty when unknown.
    QString categoryName(int categoryTcId) const;

    // Sizes of the register for the main window's summary line (0 when unknown).
    struct Counts
    {
        int groups = 0;
        int trainees = 0;
    };
    static Counts counts();

private:
    QSqlQueryModel *m_student;
    QSqlQueryModel *m_gruppa;
    QSqlQueryModel *m_category;
    SchoolRecord m_school;
    mutable bool m_studentLoaded = true;
};
