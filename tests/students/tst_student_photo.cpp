/*
 * Checks how trainee photographs are named, placed, moved and replaced when a trainee is saved
 * through StudentStore. Every test gets a new StudentDbFixture from init, and cleanup drops it
 * again. Helper pictures are solid-colour images, so a stored file is identified by sampling one
 * pixel; this is how the tests tell an old photo from a new one, or one namesake's photo from
 * another's. The data-driven cases call StudentPhoto::safeName and extensionFor directly. The
 * other cases call StudentDraft::setNewPhoto, then StudentStore::submit, and then inspect the
 * student row and the group folder.
 */
#include "StudentDbFixture.h"

#include "common/DataFolder.h"
#include "students/ReferenceLists.h"
#include "students/StudentPhoto.h"
#include "students/StudentStore.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QtTest>

#include <memory>

// Trainees' photographs: safe names, no overwriting a namesake, and the old
// picture given up only once the new one is stored.
class TestStudentPhoto : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A new fixture per test, so the file counts checked in a group folder don't depend on
        // which test ran before.
        m_db = std::make_unique<StudentDbFixture>();
        QVERIFY(m_db->isValid());
    }
    void cleanup() { m_db.reset(); }

    void safeName_data();
    void safeName();
    void hostileNamesStayInTheirFolder_data();
    void hostileNamesStayInTheirFolder();
    void extension_data();
    void extension();
    void chosenFileIsCopiedAndKept();
    void cameraPictureIsMovedIn();
    void namesakeInTheSameGroupKeepsTheirPhoto();
    void editReplacesOldPictureAfterCopy();
    void failedSaveRemovesTheCopy();
    void missingSourceIsReportedAndTheTraineeSaved();
    void groupChangeTakesThePhotoAlong();

private:
    // Writes a 30×40 image filled with one colour under the fixture folder and returns its
    // absolute path. It creates the parent folders first, so nested relative names such as a
    // subfolder work.
    QString picture(const QString &relative, const QColor &colour, const char *format = "PNG")
    {
        const QString path = m_db->folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage img(30, 40, QImage::Format_RGB32);
        img.fill(colour);
        img.save(path, format);
        return path;
    }
    // The helper images are filled uniformly, so any pixel gives the colour; (5,5) lies inside the
    // 30×40 image.
    static QColor colourOf(const QString &path) { return QImage(path).pixelColor(5, 5); }
    QString photoOf(int id) const
    {
        // Returns only the stored file name, never a path; a NULL column becomes an empty string
        // through toString.
        return m_db->value(QStringLiteral("SELECT student_photo FROM student WHERE student_id = ?"), {id}).toString();
    }
    // Collects the settlement-kind abbreviations that StudentStore::load takes as its third
    // argument.
    QStringList abbreviations() const
    {
        QStringList out;
        for (const auto &k : ReferenceLists::settlementKinds(m_db->address()))
            out << k.abbreviation;
        return out;
    }
    std::unique_ptr<StudentDbFixture> m_db;
};

void TestStudentPhoto::safeName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << QStringLiteral("Иванов_Иван_Иванович") << QStringLiteral("Иванов_Иван_Иванович");
    QTest::newRow("slashes") << QStringLiteral("12/24\\B") << QStringLiteral("12_24_B");
    // A lone parent reference collapses to a single underscore instead of surviving as "..".
    QTest::newRow("parent") << QStringLiteral("..") << QStringLiteral("_");
    QTest::newRow("reserved characters") << QStringLiteral("a:b*c?d\"e<f>g|h") << QStringLiteral("a_b_c_d_e_f_g_h");
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc") << QStringLiteral("a_b_c");
    // Blanks and dots are trimmed only at the ends, so " .X. " becomes "X".
    QTest::newRow("blanks and dots at the ends") << QStringLiteral(" .Петров. ") << QStringLiteral("Петров");
    // Even empty input yields "_", so the result can always serve as a folder or file name.
    QTest::newRow("empty") << QString() << QStringLiteral("_");
    // A reserved device name is kept but gets an underscore prefix.
    QTest::newRow("device name") << QStringLiteral("con") << QStringLiteral("_con");
    QTest::newRow("apostrophe is fine") << QStringLiteral("О'Коннор") << QStringLiteral("О'Коннор");
}

void TestStudentPhoto::safeName()
{
    QFETCH(QString, text);
    QFETCH(QString, safe);
    QCOMPARE(StudentPhoto::safeName(text), safe);
}

void TestStudentPhoto::hostileNamesStayInTheirFolder_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("group");
    QTest::newRow("climbing surname") << QStringLiteral("../../../etc/passwd") << QStringLiteral("12-B");
    QTest::newRow("climbing group") << QStringLiteral("Петров") << QStringLiteral("../..");
    QTest::newRow("absolute") << QStringLiteral("/tmp/x") << QStringLiteral("C:\\Windows");
}

void TestStudentPhoto::hostileNamesStayInTheirFolder()
{
    QFETCH(QString, family);
    QFETCH(QString, group);
    const QString source = picture(QStringLiteral("in.png"), Qt::red);
    // The base name comes from the surname, a given name and an empty patronymic. copyIn stores
    // the picture in the group's folder and returns only the file name.
    const QString name = StudentPhoto::copyIn(source, group, StudentPhoto::baseName(family, QStringLiteral("Иван"), QString()));
    QVERIFY(!name.isEmpty());
    // The result must be a bare file name, with no separator and no parent reference.
    QVERIFY(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1String("..")));
    // canonicalFilePath resolves links and dot segments and is empty for a file that doesn't
    // exist, so the prefix check below also fails if nothing was written.
    const QString stored = QFileInfo(StudentPhoto::filePath(group, name)).canonicalFilePath();
    const QString photoRoot = QFileInfo(DataFolder::photoDir()).canonicalFilePath();
    // The trailing slash stops a sibling folder whose name merely starts with the photo root's
    // name from passing.
    QVERIFY2(stored.startsWith(photoRoot + QLatin1Char('/')), qPrintable(stored));
    // The file's immediate folder must be the sanitised group name, e.g. whatever safeName makes
    // of "../..", and never a real parent folder.
    QCOMPARE(QFileInfo(stored).dir().dirName(), StudentPhoto::safeName(group));
}

void TestStudentPhoto::extension_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("extension");
    QTest::newRow("png") << QStringLiteral("/x/a.png") << QStringLiteral("png");
    // Known extensions are lower-cased, so JPG becomes jpg.
    QTest::newRow("upper-case JPG") << QStringLiteral("/x/a.JPG") << QStringLiteral("jpg");
    QTest::newRow("jpeg") << QStringLiteral("/x/a.jpeg") << QStringLiteral("jpeg");
    // Anything outside the known image types, and a name with no extension at all, fall back to
    // png.
    QTest::newRow("unknown") << QStringLiteral("/x/a.exe") << QStringLiteral("png");
    QTest::newRow("none") << QStringLiteral("/x/a") << QStringLiteral("png");
}

void TestStudentPhoto::extension()
{
    QFETCH(QString, source);
    QFETCH(QString, extension);
    QCOMPARE(StudentPhoto::extensionFor(source), extension);
}

void TestStudentPhoto::chosenFileIsCopiedAndKept()
{
    // The source lies in a nested folder with a non-ASCII name and is saved as JPEG.
    const QString source = picture(QStringLiteral("камера/портрет.jpg"), Qt::blue, "JPG");
    StudentDraft d = m_db->adultDraft();
    // false marks a chosen file, which is copied; the check below confirms the source remains.
    d.setNewPhoto(source, false);
    QVERIFY(StudentStore(m_db->db()).submit(d));
    const QString name = photoOf(d.saved_student_id);
    // The stored name is the draft's full name joined by underscores plus the source's lower-cased
    // extension.
    QCOMPARE(name, QStringLiteral("Смирнов_Павел_Андреевич.jpg"));
    QCOMPARE(d.student_photo, name);
    QVERIFY(QFileInfo::exists(DataFolder::photoDir() + QStringLiteral("/12-B/") + name));
    QVERIFY(QFileInfo::exists(source)); // the user's own file stays where it was
    // After submit, photo_name is expected to hold clear.png.
    QCOMPARE(d.photo_name, QStringLiteral("clear.png"));
    // No message box was shown during the save.
    QVERIFY(m_db->prompter.boxes.isEmpty());
}

void TestStudentPhoto::cameraPictureIsMovedIn()
{
    // The capture folder has to exist before the picture can be saved into it.
    QDir().mkpath(StudentPhoto::captureFolder());
    QImage img(30, 40, QImage::Format_RGB32);
    img.fill(Qt::green);
    QVERIFY(img.save(StudentPhoto::capturedFile()));
    StudentDraft d = m_db->adultDraft();
    d.gruppa_id_number = m_db->groupB;
    d.gruppaNumber = QStringLiteral("13/В");
    // true marks a captured picture, which submit moves rather than copies; the capture file is
    // gone afterwards.
    d.setNewPhoto(StudentPhoto::capturedFile(), true);
    QVERIFY(StudentStore(m_db->db()).submit(d));
    // The group number "13/В" gives the folder "13_В", because the slash becomes an underscore.
    const QString stored = DataFolder::photoDir() + QStringLiteral("/13_В/Смирнов_Павел_Андреевич.png");
    QCOMPARE(colourOf(stored), QColor(Qt::green));
    // filePath sanitises the raw group number itself, so it resolves to the same stored path.
    QCOMPARE(StudentPhoto::filePath(QStringLiteral("13/В"), photoOf(d.saved_student_id)), stored);
    QVERIFY(!QFileInfo::exists(StudentPhoto::capturedFile()));
}

void TestStudentPhoto::namesakeInTheSameGroupKeepsTheirPhoto()
{
    StudentDraft first = m_db->adultDraft();
    first.setNewPhoto(picture(QStringLiteral("a.png"), Qt::red), false);
    QVERIFY(StudentStore(m_db->db()).submit(first));
    StudentDraft second = m_db->adultDraft();
    second.setNewPhoto(picture(QStringLiteral("b.png"), Qt::blue), false);
    QVERIFY(StudentStore(m_db->db()).submit(second));

    const QString a = photoOf(first.saved_student_id);
    const QString b = photoOf(second.saved_student_id);
    QCOMPARE(a, QStringLiteral("Смирнов_Павел_Андреевич.png"));
    // A second trainee with the same full name in the same group gets "_2" before the extension
    // instead of overwriting the first file.
    QCOMPARE(b, QStringLiteral("Смирнов_Павел_Андреевич_2.png"));
    // The colours show that each row still points at its own picture.
    QCOMPARE(colourOf(StudentPhoto::filePath(QStringLiteral("12-B"), a)), QColor(Qt::red));
    QCOMPARE(colourOf(StudentPhoto::filePath(QStringLiteral("12-B"), b)), QColor(Qt::blue));
}

void TestStudentPhoto::editReplacesOldPictureAfterCopy()
{
    StudentDraft a = m_db->adultDraft();
    a.setNewPhoto(picture(QStringLiteral("old.png"), Qt::red), false);
    QVERIFY(StudentStore(m_db->db()).submit(a));
    const int id = a.saved_student_id;
    const QString oldPath = StudentPhoto::filePath(QStringLiteral("12-B"), photoOf(id));

    StudentDraft e;
    // load fills a fresh draft from the saved row, including the current photo name.
    QVERIFY(StudentStore(m_db->db()).load(e, id, abbreviations()));
    QCOMPARE(e.student_photo, photoOf(id));
    e.setNewPhoto(picture(QStringLiteral("new.png"), Qt::blue), false);
    QVERIFY(StudentStore(m_db->db()).submit(e));
    const QString newPath = StudentPhoto::filePath(QStringLiteral("12-B"), photoOf(id));
    QVERIFY(newPath != oldPath); // copied beside the old one first
    QCOMPARE(colourOf(newPath), QColor(Qt::blue));
    // The old file is deleted only after the new one is stored, which leaves exactly one file in
    // the group folder.
    QVERIFY(!QFileInfo::exists(oldPath));
    QCOMPARE(QDir(StudentPhoto::groupFolder(QStringLiteral("12-B"))).entryList(QDir::Files).size(), 1);
}

void TestStudentPhoto::failedSaveRemovesTheCopy()
{
    StudentDraft a = m_db->adultDraft();
    a.setNewPhoto(picture(QStringLiteral("old.png"), Qt::red), false);
    QVERIFY(StudentStore(m_db->db()).submit(a));
    const int id = a.saved_student_id;
    const QString oldName = photoOf(id);

    StudentDraft e;
    QVERIFY(StudentStore(m_db->db()).load(e, id, abbreviations()));
    e.setNewPhoto(picture(QStringLiteral("new.png"), Qt::blue), false);
    // The trainee row refuses the correction after the picture was copied.
    QVERIFY(DbTestKit::refuse(m_db->db(), QStringLiteral("refuse"), QStringLiteral("student"), QStringLiteral("UPDATE"),
                              QStringLiteral("сбой записи")));
    // submit reports failure. The row keeps the old name, and the new copy is removed, so the
    // folder holds only the old, red picture.
    QVERIFY(!StudentStore(m_db->db()).submit(e));
    QCOMPARE(photoOf(id), oldName);
    const QStringList files = QDir(StudentPhoto::groupFolder(QStringLiteral("12-B"))).entryList(QDir::Files);
    QCOMPARE(files, QStringList{oldName});
    QCOMPARE(colourOf(StudentPhoto::filePath(QStringLiteral("12-B"), oldName)), QColor(Qt::red));
}

void TestStudentPhoto::missingSourceIsReportedAndTheTraineeSaved()
{
    StudentDraft d = m_db->adultDraft();
    // The path points at a file that was never written.
    d.setNewPhoto(m_db->folder.path(QStringLiteral("gone.png")), true);
    // The failed copy doesn't stop the save: one message is shown and student_photo stays NULL.
    QVERIFY(StudentStore(m_db->db()).submit(d));
    QCOMPARE(m_db->prompter.messages(), QStringList{QStringLiteral("Не удалось скопировать файл фотографии курсанта!")});
    QVERIFY(m_db->value(QStringLiteral("SELECT student_photo FROM student WHERE student_id = ?"), {d.saved_student_id})
                .isNull());
}

void TestStudentPhoto::groupChangeTakesThePhotoAlong()
{
    StudentDraft a = m_db->adultDraft();
    a.setNewPhoto(picture(QStringLiteral("p.png"), Qt::red), false);
    QVERIFY(StudentStore(m_db->db()).submit(a));
    const int id = a.saved_student_id;
    const QString oldPath = StudentPhoto::filePath(QStringLiteral("12-B"), photoOf(id));

    StudentDraft e;
    QVERIFY(StudentStore(m_db->db()).load(e, id, abbreviations()));
    // Only the group changes; no new photo is set on the draft.
    e.gruppa_id_number = m_db->groupB;
    e.gruppaNumber = QStringLiteral("13/В");
    QVERIFY(StudentStore(m_db->db()).submit(e));
    const QString newPath = StudentPhoto::filePath(QStringLiteral("13/В"), photoOf(id));
    // The existing picture now lives in the new group's folder and is no longer in the old one.
    QCOMPARE(colourOf(newPath), QColor(Qt::red));
    QVERIFY(!QFileInfo::exists(oldPath));
}

// GUI-less main: only images and files are used, no widgets.
QTEST_GUILESS_MAIN(TestStudentPhoto)
#include "tst_student_photo.moc"
