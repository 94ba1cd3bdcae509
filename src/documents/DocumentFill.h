#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The one road from gathered values to a shown document: check the
// template, open it, replace markers one occurrence at a time from the start
// of the document, build tables at "#таблица#", and show the new document.
// A document command gathers its values (by key, with bound SQL), lists them
// here in the order they are filled, and calls show().
class DocumentFill
{
public:
    struct Fill {
        QString marker;
        QString value;
    };

    // A generated table: header row plus data rows; widths are factors of the
    // default column width (missing factors keep the default).
    struct Table {
        QString marker = QStringLiteral("#таблица#");
        QStringList header;
        QList<QStringList> rows;
        QList<double> widthFactors;
        bool boldHeader = true;
        double fontSize = 0; // 0 keeps the template's size
    };

    // Rows appended to a table the template already holds (1-based number);
    // the first data row goes into startRow.
    struct TemplateRows {
        int table = 1;
        int startRow = 2;
        QList<QStringList> rows;
    };

    // relativeTemplate is relative to the data folder.
    explicit DocumentFill(const QString &relativeTemplate);

    // One replacement of the first remaining occurrence.
    DocumentFill &fill(const QString &marker, const QString &value);
    // The same value into the next `times` occurrences.
    DocumentFill &fill(const QString &marker, const QString &value, int times);
    DocumentFill &table(const Table &table);
    DocumentFill &templateRows(const TemplateRows &rows);

    const QList<Fill> &fills() const { return m_fills; }
    QString templatePath() const;

    // Builds the document and hands it to the user's word processor.
    // Reports a missing template ("Файл шаблона не найден!", "Внимание!")
    // or a damaged one; returns the written file, empty when nothing was made.
    QString show();

    // Builds the document into outputPath without showing it (tests, batch).
    bool saveAs(const QString &outputPath, QString *error = nullptr);

    static const QString MissingTemplateText;
    static const QString MissingTemplateCaption;

private:
    bool build(class WordDocumentSession &word, QString *error);

    QString m_relative;
    QList<Fill> m_fills;
    QList<Table> m_tables;
    QList<TemplateRows> m_templateRows;
};
