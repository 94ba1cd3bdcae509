#pragma once

#include <QObject>
#include <QStringList>

class QSqlQueryModel;

// The four data sets that stay open for the whole run and that screens read:
// trainees (by group), groups, categories and the school row.
class SharedDataSets : public QObject
{
    Q_OBJECT
public:
    explicit SharedDataSets(QObject *parent = nullptr);
    ~SharedDataSets() override;

    // Opens the four sets on the main connection, in order; returns the
    // driver's text of every failure (the sets that failed stay empty).
    QStringList open();
    void close();

    QSqlQueryModel *student() const { return m_student; }
    QSqlQueryModel *gruppa() const { return m_gruppa; }
    QSqlQueryModel *categoryTc() const { return m_category; }
    QSqlQueryModel *school() const { return m_school; }

    // The category's printed name by key; empty when unknown.
    QString categoryName(int categoryTcId) const;

private:
    QSqlQueryModel *m_student;
    QSqlQueryModel *m_gruppa;
    QSqlQueryModel *m_category;
    QSqlQueryModel *m_school;
};
