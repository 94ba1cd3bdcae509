#include "documents/sheet/ZipArchive.h"

#include <zip.h>

#include <ctime>

namespace {
QString libzipError(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

QString archiveError(zip_t *archive)
{
    return libzipError(zip_get_error(archive));
}
}

ZipReader::~ZipReader()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipReader::open(const QByteArray &data)
{
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    m_error.clear();
    m_data = data;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(m_data.constData(), quint64(m_data.size()), 0, &error);
    if (!source) {
        m_error = libzipError(&error);
        zip_error_fini(&error);
        return false;
    }
    m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip) {
        m_error = libzipError(&error);
        zip_source_free(source);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    return true;
}

QStringList ZipReader::names() const
{
    QStringList result;
    if (!m_zip)
        return result;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(m_zip, quint64(i), ZIP_FL_ENC_GUESS);
        if (name)
            result.append(QString::fromUtf8(name));
    }
    return result;
}

QString ZipReader::locate(const QString &name) const
{
    if (!m_zip)
        return {};
    const QByteArray utf8 = name.toUtf8();
    zip_int64_t index = zip_name_locate(m_zip, utf8.constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        index = zip_name_locate(m_zip, utf8.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (index < 0)
        return {};
    const char *stored = zip_get_name(m_zip, quint64(index), ZIP_FL_ENC_GUESS);
    return stored ? QString::fromUtf8(stored) : QString();
}

bool ZipReader::read(const QString &name, QByteArray *data, const Observer &observer)
{
    m_error.clear();
    m_failure = Failure::None;
    data->clear();
    const QString stored = locate(name);
    if (stored.isEmpty()) {
        m_failure = Failure::Missing;
        return false;
    }
    zip_file_t *file = zip_fopen(m_zip, stored.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (!file) {
        m_error = QStringLiteral("%1: %2").arg(stored, archiveError(m_zip));
        m_failure = Failure::Damaged;
        return false;
    }
    // The sizes in the directory may lie; count what actually comes out.
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            m_error = QStringLiteral("%1: %2").arg(stored, libzipError(zip_file_get_error(file)));
            m_failure = Failure::Damaged;
            break;
        }
        if (n == 0)
            break;
        if (data->size() + n > m_maxEntryBytes) {
            m_error = QStringLiteral("%1: распакованный размер больше %2 МБ")
                          .arg(stored)
                          .arg(m_maxEntryBytes / (1024 * 1024));
            m_failure = Failure::TooLarge;
            break;
        }
        if (observer && !observer(buffer, qsizetype(n))) {
            m_error = QStringLiteral("%1: чтение прервано").arg(stored);
            m_failure = Failure::Stopped;
            break;
        }
        data->append(buffer, qsizetype(n));
    }
    zip_fclose(file);
    if (m_failure != Failure::None) {
        data->clear();
        return false;
    }
    return true;
}

QByteArray zipWrite(const QList<ZipEntry> &entries, QString *error, ZipMethod method)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    if (!target) {
        const QString why = libzipError(&zerror);
        zip_error_fini(&zerror);
        return fail(why);
    }
    zip_t *archive = zip_open_from_source(target, ZIP_TRUNCATE, &zerror);
    if (!archive) {
        const QString why = libzipError(&zerror);
        zip_source_free(target);
        zip_error_fini(&zerror);
        return fail(why);
    }
    zip_error_fini(&zerror);
    // The archive must not free the target on close: the bytes are read back from it.
    zip_source_keep(target);

    const time_t now = std::time(nullptr);
    for (const ZipEntry &entry : entries) {
        zip_source_t *source
            = zip_source_buffer(archive, entry.data.constData(), quint64(entry.data.size()), 0);
        if (!source) {
            const QString why = archiveError(archive);
            zip_discard(archive);
            zip_source_free(target);
            return fail(why);
        }
        const zip_int64_t index = zip_file_add(
            archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            const QString why = archiveError(archive);
            zip_source_free(source);
            zip_discard(archive);
            zip_source_free(target);
            return fail(why);
        }
        zip_set_file_compression(
            archive, quint64(index), method == ZipMethod::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(archive, quint64(index), now, 0);
    }
    // zip_close reads the entry buffers, which stay alive in entries until then.
    if (zip_close(archive) != 0) {
        const QString why = archiveError(archive);
        zip_discard(archive);
        zip_source_free(target);
        return fail(why);
    }

    QByteArray result;
    zip_stat_t st;
    if (zip_source_stat(target, &st) != 0 || zip_source_open(target) != 0) {
        zip_source_free(target);
        return fail(QStringLiteral("не удалось прочитать собранный архив"));
    }
    result.resize(qsizetype(st.size));
    const zip_int64_t n = zip_source_read(target, result.data(), quint64(result.size()));
    zip_source_close(target);
    zip_source_free(target);
    if (n != zip_int64_t(result.size()))
        return fail(QStringLiteral("не удалось прочитать собранный архив"));
    return result;
}
