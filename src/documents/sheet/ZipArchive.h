#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct zip;

// Reads entries of a zip archive held in memory. Every read is capped, so
// a small archive that inflates to gigabytes is refused instead of eating
// the machine.
class ZipReader
{
public:
    static constexpr qint64 DefaultMaxEntryBytes = 64 * 1024 * 1024;

    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    // False with errorString() when the data is not a readable zip archive.
    bool open(const QByteArray &data);
    bool isOpen() const { return m_zip != nullptr; }

    void setMaxEntryBytes(qint64 bytes) { m_maxEntryBytes = bytes; }
    qint64 maxEntryBytes() const { return m_maxEntryBytes; }

    QStringList names() const;
    // The stored name of an entry, looked up exactly first and then without
    // regard to case; empty when there is none.
    QString locate(const QString &name) const;
    enum class Failure { None, Missing, Damaged, TooLarge, Stopped };
    // Sees every piece of an entry as it is inflated; returning false stops
    // the read there (Failure::Stopped), before the rest is inflated.
    using Observer = std::function<bool(const char *bytes, qsizetype size)>;

    // False when the entry is missing (errorString() empty) or cannot be
    // read whole (errorString() says why, failure() tells which case).
    bool read(const QString &name, QByteArray *data, const Observer &observer = {});

    QString errorString() const { return m_error; }
    Failure failure() const { return m_failure; }

private:
    QByteArray m_data; // libzip reads from this buffer; it must outlive m_zip
    struct zip *m_zip = nullptr;
    qint64 m_maxEntryBytes = DefaultMaxEntryBytes;
    QString m_error;
    Failure m_failure = Failure::None;
};

struct ZipEntry
{
    QString name;
    QByteArray data;
};

enum class ZipMethod { Deflate, Store };

// Packs the entries, in order, into a new archive; an empty result with
// error set on failure.
QByteArray zipWrite(
    const QList<ZipEntry> &entries, QString *error = nullptr, ZipMethod method = ZipMethod::Deflate);
