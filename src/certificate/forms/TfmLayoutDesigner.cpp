/*
 * Edits a certificate layout in a dialog: the scene shows the sheet, its printable area and one
 * LayoutObjectItem per object, and a side panel shows the selected object's properties. Every edit
 * becomes a QUndoCommand pushed on m_undo, whether it comes from the panel (commitFields), the
 * mouse (commitItems through the static edited callback) or the add and remove actions. Pushing
 * runs the command's redo, so its calls to applyObject, insertObject and takeObject are what
 * change m_layout. m_items keeps the order of m_layout.objects, so one index names both, and
 * insertions and removals rebuild the scene to keep that true. The undo stack's clean state drives
 * the title mark and the question before closing or opening.
 */
#include "certificate/forms/TfmLayoutDesigner.h"

#include "certificate/CertificateFiles.h"
#include "certificate/CertificateSettings.h"
#include "certificate/forms/LayoutDesignerItems.h"
#include "common/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Replaces the object at one index: redo applies the new value and undo the old, both through
// applyObject, so the scene item and the side panel follow. Insertions and removals also go
// through the stack, and commands undo in reverse order, so the index refers to the same object
// whenever this command runs.
class SetObject : public QUndoCommand
{
public:
    SetObject(TfmLayoutDesigner *designer, int index, const LayoutObject &before, const LayoutObject &after, const QString &text)
        : QUndoCommand(text)
        , m_d(designer)
        , m_index(index)
        , m_before(before)
        , m_after(after)
    {
    }
    void redo() override { m_d->applyObject(m_index, m_after); }
    void undo() override { m_d->applyObject(m_index, m_before); }

private:
    TfmLayoutDesigner *m_d;
    int m_index;
    LayoutObject m_before, m_after;
};

// Adds (or, reversed, removes) one object.
class InsertObject : public QUndoCommand
{
public:
    // remove picks the direction: when false, redo inserts object at index and undo takes it out;
    // when true, redo removes the object at index and undo puts the stored copy back there.
    InsertObject(TfmLayoutDesigner *designer, int index, const LayoutObject &object, bool remove, const QString &text)
        : QUndoCommand(text)
        , m_d(designer)
        , m_index(index)
        , m_object(object)
        , m_remove(remove)
    {
    }
    void redo() override { m_remove ? m_d->takeObject(m_index) : m_d->insertObject(m_index, m_object); }
    void undo() override { m_remove ? m_d->insertObject(m_index, m_object) : m_d->takeObject(m_index); }

private:
    TfmLayoutDesigner *m_d;
    int m_index;
    LayoutObject m_object;
    bool m_remove;
};

// Spin box for a length on the sheet, from 0 to max in 0.5 mm steps with one decimal shown.
QDoubleSpinBox *millimetres(double max)
{
    auto *b = new QDoubleSpinBox;
    b->setRange(0, max);
    b->setDecimals(1);
    b->setSingleStep(0.5);
    b->setSuffix(QStringLiteral(" мм"));
    return b;
}

} // namespace

TfmLayoutDesigner::TfmLayoutDesigner(QWidget *parent)
    : QDialog(parent)
    , m_undo(new QUndoStack(this))
    , m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("TfmLayoutDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    buildUi();
    // Every selection change refreshes the panel, whether the mouse, selectObject or rebuildScene
    // made it.
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] { showSelected(); });
    connect(m_undo, &QUndoStack::cleanChanged, this, [this] { showTitle(); });
    // The callback is static, so it reaches only the designer built last; the destructor clears
    // it.
    LayoutObjectItem::edited = [this] { commitItems(); };
    // Starts with an empty layout and no path, so the first save goes to saveAs.
    setLayoutData(CertificateLayout(), QString());
}

TfmLayoutDesigner::~TfmLayoutDesigner()
{
    // Clears the static callback so that no item calls commitItems on a destroyed designer.
    LayoutObjectItem::edited = nullptr;
    // The scene is a child and is destroyed after this body; disconnecting keeps any selection
    // signal it emits then from reaching showSelected on a half-destroyed designer.
    m_scene->disconnect(this);
}

void TfmLayoutDesigner::buildUi()
{
    resize(1200, 740);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *open = bar->addAction(QStringLiteral("Открыть…"));
    open->setObjectName(QStringLiteral("actOpen"));
    QAction *save = bar->addAction(QStringLiteral("Сохранить"));
    save->setObjectName(QStringLiteral("actSave"));
    save->setShortcut(QKeySequence::Save);
    QAction *saveAs = bar->addAction(QStringLiteral("Сохранить как…"));
    saveAs->setObjectName(QStringLiteral("actSaveAs"));
    bar->addSeparator();
    QAction *undo = m_undo->createUndoAction(this, QStringLiteral("Отменить"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_undo->createRedoAction(this, QStringLiteral("Повторить"));
    redo->setShortcut(QKeySequence::Redo);
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    QAction *add = bar->addAction(QStringLiteral("Добавить поле"));
    add->setObjectName(QStringLiteral("actAdd"));
    QAction *remove = bar->addAction(QStringLiteral("Удалить поле"));
    remove->setObjectName(QStringLiteral("actRemove"));
    remove->setShortcut(QKeySequence::Delete);
    bar->addSeparator();
    auto *snap = new QCheckBox(QStringLiteral("Привязка к сетке 0,5 мм"));
    snap->setObjectName(QStringLiteral("cbSnap"));
    // The checkbox starts from the shared snap step, which outlives any one designer.
    snap->setChecked(LayoutObjectItem::snapStep > 0);
    bar->addWidget(snap);
    bar->addSeparator();
    auto *zoom = new QComboBox;
    zoom->setObjectName(QStringLiteral("cbZoom"));
    // Each entry carries its factor as data, e.g. 125 gives 1.25, which the zoom handler passes to
    // setZoom.
    for (int z : { 75, 100, 125, 150, 200 })
        zoom->addItem(QStringLiteral("%1 %").arg(z), z / 100.0);
    // Selects 100 % before the signal is connected, so no setZoom call is made and the view keeps
    // its starting zoom of 1.
    zoom->setCurrentIndex(1);
    bar->addWidget(new QLabel(QStringLiteral(" Масштаб: ")));
    bar->addWidget(zoom);

    m_view = new RulerView;
    m_view->setObjectName(QStringLiteral("gvSheet"));
    m_view->setScene(m_scene);
    m_view->setMinimumSize(420, 320);

    auto *panel = new QGroupBox(QStringLiteral("Поле"));
    auto *form = new QFormLayout(panel);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("leName"));
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("leText"));
    m_text->setPlaceholderText(QStringLiteral("заполняется программой"));
    m_font = new QFontComboBox;
    m_font->setObjectName(QStringLiteral("fcbFont"));
    m_size = new QDoubleSpinBox;
    m_size->setObjectName(QStringLiteral("sbSize"));
    m_size->setRange(4, 72);
    m_size->setDecimals(1);
    m_size->setSingleStep(0.5);
    m_bold = new QCheckBox(QStringLiteral("Жирный"));
    m_bold->setObjectName(QStringLiteral("cbBold"));
    m_italic = new QCheckBox(QStringLiteral("Курсив"));
    m_italic->setObjectName(QStringLiteral("cbItalic"));
    m_underline = new QCheckBox(QStringLiteral("Подчёркнутый"));
    m_underline->setObjectName(QStringLiteral("cbUnderline"));
    auto *styles = new QGridLayout;
    styles->addWidget(m_bold, 0, 0);
    styles->addWidget(m_italic, 0, 1);
    styles->addWidget(m_underline, 1, 0, 1, 2);
    m_align = new QComboBox;
    m_align->setObjectName(QStringLiteral("cbAlign"));
    // Each choice stores a full alignment with vertical centring; showSelected maps an object's
    // alignment back to a row by its horizontal bits only.
    m_align->addItem(QStringLiteral("По левому краю"), int(Qt::AlignLeft | Qt::AlignVCenter));
    m_align->addItem(QStringLiteral("По центру"), int(Qt::AlignHCenter | Qt::AlignVCenter));
    m_align->addItem(QStringLiteral("По правому краю"), int(Qt::AlignRight | Qt::AlignVCenter));
    // Positions and sizes on the sheet are limited to 420 mm.
    m_x = millimetres(420);
    m_x->setObjectName(QStringLiteral("sbX"));
    m_y = millimetres(420);
    m_y->setObjectName(QStringLiteral("sbY"));
    m_w = millimetres(420);
    m_w->setObjectName(QStringLiteral("sbWidth"));
    m_h = millimetres(420);
    m_h->setObjectName(QStringLiteral("sbHeight"));
    form->addRow(QStringLiteral("Имя:"), m_name);
    form->addRow(QStringLiteral("Текст:"), m_text);
    form->addRow(QStringLiteral("Шрифт:"), m_font);
    form->addRow(QStringLiteral("Размер, пт:"), m_size);
    form->addRow(QString(), styles);
    form->addRow(QStringLiteral("Выравнивание:"), m_align);
    form->addRow(QStringLiteral("От левого края листа:"), m_x);
    form->addRow(QStringLiteral("От верхнего края листа:"), m_y);
    form->addRow(QStringLiteral("Ширина:"), m_w);
    form->addRow(QStringLiteral("Высота:"), m_h);
    auto *hint = new QLabel(QStringLiteral(
        "Перетаскивайте поля мышью, размер меняется за угол справа внизу. Поля, которые заполняет программа, "
        "оставьте с пустым текстом; постоянный текст бланка впишите в поле «Текст»."));
    hint->setWordWrap(true);
    form->addRow(hint);
    panel->setMinimumWidth(330);
    panel->setMaximumWidth(400);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lbStatus"));
    auto *close = new QPushButton(QStringLiteral("Закрыть"));
    close->setObjectName(QStringLiteral("btClose"));
    close->setAutoDefault(false);

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_view, 1);
    middle->addWidget(panel);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(close);
    auto *main = new QVBoxLayout(this);
    main->setMenuBar(bar);
    main->addLayout(middle, 1);
    main->addLayout(bottom);

    connect(open, &QAction::triggered, this, [this] {
        // Unsaved changes are offered for saving first; a save that fails or is cancelled cancels
        // the opening.
        if (!askToKeepChanges())
            return;
        const QString file = prompter().openFileName(QStringLiteral("Открыть файл шаблона свидетельств."),
            CertificateFiles::folder(), QStringLiteral("Шаблон св-ва (*.json)"));
        if (!file.isEmpty())
            openFile(file);
    });
    connect(save, &QAction::triggered, this, [this] { this->save(); });
    connect(saveAs, &QAction::triggered, this, [this] { this->saveAs(); });
    connect(add, &QAction::triggered, this, [this] { addObject(); });
    connect(remove, &QAction::triggered, this, [this] { removeSelected(); });
    // 0.5 mm when on and 0 when off; the step is static, so it applies to all items at once.
    connect(snap, &QCheckBox::toggled, this, [](bool on) { LayoutObjectItem::snapStep = on ? 0.5 : 0; });
    connect(zoom, &QComboBox::currentIndexChanged, this,
        [this, zoom] { m_view->setZoom(zoom->currentData().toDouble()); });
    connect(close, &QPushButton::clicked, this, &TfmLayoutDesigner::reject);

    // Text edits commit when editing finishes, not on each keystroke, while check boxes, font and
    // alignment commit at once; commitFields ignores changes made while m_showing is set.
    for (QLineEdit *e : { m_name, m_text })
        connect(e, &QLineEdit::editingFinished, this, [this] { commitFields(); });
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this] { commitFields(); });
    for (QDoubleSpinBox *b : { m_size, m_x, m_y, m_w, m_h })
        connect(b, &QDoubleSpinBox::editingFinished, this, [this] { commitFields(); });
    for (QCheckBox *c : { m_bold, m_italic, m_underline })
        connect(c, &QCheckBox::toggled, this, [this] { commitFields(); });
    connect(m_align, &QComboBox::currentIndexChanged, this, [this] { commitFields(); });
}

void TfmLayoutDesigner::setLayoutData(const CertificateLayout &layout, const QString &path)
{
    m_layout = layout;
    m_path = path;
    // The old history holds indexes into another layout's objects, so it is dropped; an empty
    // stack counts as clean, so the title loses its mark.
    m_undo->clear();
    rebuildScene();
    showTitle();
}

bool TfmLayoutDesigner::openFile(const QString &path)
{
    QString error;
    // On failure load gives an empty result and fills error; the current layout and path then stay
    // as they were.
    const auto layout = CertificateLayout::load(path, &error);
    if (!layout) {
        prompter().message(error, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return false;
    }
    setLayoutData(*layout, path);
    return true;
}

void TfmLayoutDesigner::rebuildScene()
{
    // While this is set, showSelected does nothing; clear() deletes the items and may emit
    // selectionChanged while m_items still holds their pointers.
    m_showing = true;
    m_scene->clear();
    m_items.clear();
    // The scene rect is the sheet in millimetres, with its origin at the sheet's corner.
    const QRectF sheet(QPointF(0, 0), m_layout.pageSize);
    m_scene->setSceneRect(sheet);
    // White paper at z -2 and the dotted printable area at z -1 stay beneath the object items,
    // which keep the default z of 0.
    auto *paper = m_scene->addRect(sheet, QPen(Qt::NoPen), Qt::white);
    paper->setZValue(-2);
    // Width 0 makes a cosmetic pen, one pixel wide at any zoom.
    QPen dash(QColor(200, 200, 200), 0, Qt::DotLine);
    auto *printable = m_scene->addRect(sheet.marginsRemoved(m_layout.margins), dash);
    printable->setZValue(-1);
    // Object rects are stored relative to the printable area's corner, and each item adds this
    // origin; e.g. a left margin of 20 and a rect x of 5 put the item at 25 mm on the sheet.
    const QPointF origin(m_layout.margins.left(), m_layout.margins.top());
    for (const LayoutObject &o : m_layout.objects) {
        auto *item = new LayoutObjectItem(o, origin);
        m_scene->addItem(item);
        m_items.append(item);
    }
    m_showing = false;
    // Nothing is selected after a rebuild, so this disables the panel and shows the object count.
    showSelected();
}

int TfmLayoutDesigner::selectedIndex() const
{
    // Returns the first selected item, so with several selected the lowest index wins; the same
    // index is valid in m_layout.objects because both lists share one order.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->isSelected())
            return i;
    return -1;
}

void TfmLayoutDesigner::selectObject(int index)
{
    // Clearing emits selectionChanged, so the panel is updated even when index is out of range and
    // nothing ends up selected.
    m_scene->clearSelection();
    if (index >= 0 && index < m_items.size()) {
        m_items.at(index)->setSelected(true);
        m_view->ensureVisible(m_items.at(index));
    }
}

void TfmLayoutDesigner::showSelected()
{
    // Skips refreshes during rebuildScene and while this method is filling the fields itself.
    if (m_showing)
        return;
    const int i = selectedIndex();
    const bool any = i >= 0;
    for (QWidget *w : std::initializer_list<QWidget *> { m_name, m_text, m_font, m_size, m_bold, m_italic,
             m_underline, m_align, m_x, m_y, m_w, m_h })
        w->setEnabled(any);
    if (!any) {
        m_status->setText(QStringLiteral("Полей в шаблоне: %1. Выберите поле мышью.").arg(m_layout.objects.size()));
        return;
    }
    // Keeps the fields' own change signals, such as currentFontChanged, from calling commitFields
    // with half-filled values.
    m_showing = true;
    const LayoutObject &o = m_layout.objects.at(i);
    m_name->setText(o.name);
    m_text->setText(o.text);
    m_font->setCurrentFont(QFont(o.fontFamily));
    m_size->setValue(o.fontSize);
    m_bold->setChecked(o.bold);
    m_italic->setChecked(o.italic);
    m_underline->setChecked(o.underline);
    // The left bit gives row 0, the right bit row 2 and anything else the centre row; e.g.
    // AlignHCenter | AlignVCenter has neither bit and gives 1.
    const int a = o.alignment & Qt::AlignLeft ? 0 : o.alignment & Qt::AlignRight ? 2 : 1;
    m_align->setCurrentIndex(a);
    // The fields show positions from the sheet's edge, so the margin is added here and
    // commitFields subtracts it again.
    m_x->setValue(o.rect.x() + m_layout.margins.left());
    m_y->setValue(o.rect.y() + m_layout.margins.top());
    m_w->setValue(o.rect.width());
    m_h->setValue(o.rect.height());
    m_status->setText(QStringLiteral("Поле «%1»: %2 × %3 мм").arg(o.name).arg(o.rect.width()).arg(o.rect.height()));
    m_showing = false;
}

void TfmLayoutDesigner::commitFields()
{
    const int i = selectedIndex();
    // m_showing means the panel is being filled by code, not edited by the user.
    if (m_showing || i < 0)
        return;
    const LayoutObject &before = m_layout.objects.at(i);
    LayoutObject after = before;
    const QString name = m_name->text().trimmed();
    // An empty name, or one already used by another object, is refused and the field reverts to
    // the old name; the other fields below are still committed. Keeping the same name is not
    // counted as a clash.
    if (name.isEmpty() || (name != before.name && m_layout.indexOf(name) >= 0)) {
        // An empty name reverts silently; only a clash gets a message.
        if (!name.isEmpty())
            prompter().message(QStringLiteral("Поле с именем «%1» уже есть в шаблоне.").arg(name),
                QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        m_showing = true;
        m_name->setText(before.name);
        m_showing = false;
    } else {
        after.name = name;
    }
    after.text = m_text->text();
    after.fontFamily = m_font->currentFont().family();
    after.fontSize = m_size->value();
    after.bold = m_bold->isChecked();
    after.italic = m_italic->isChecked();
    after.underline = m_underline->isChecked();
    after.alignment = Qt::Alignment(m_align->currentData().toInt());
    // E.g. an x field of 25 mm with a 20 mm left margin stores x 5. Width and height are kept at
    // no less than 1 mm because the fields allow 0.
    after.rect = QRectF(m_x->value() - m_layout.margins.left(), m_y->value() - m_layout.margins.top(),
        qMax(1.0, m_w->value()), qMax(1.0, m_h->value()));
    // The undo text names the object as it was. changeObject pushes nothing when no value differs,
    // so finishing an edit without a change leaves the history alone.
    changeObject(i, after, QStringLiteral("Изменение поля «%1»").arg(before.name));
}

void TfmLayoutDesigner::commitItems()
{
    // One step for everything the mouse moved or resized at once.
    QList<int> moved;
    // The items hold the dragged geometry while m_layout still has the old one, so a differing
    // rect marks an object the mouse changed.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->objectRect() != m_layout.objects.at(i).rect)
            moved << i;
    if (moved.isEmpty())
        return;
    // A macro makes a drag of several objects one undo step; its text names the object when only
    // one moved.
    m_undo->beginMacro(moved.size() == 1
            ? QStringLiteral("Перемещение поля «%1»").arg(m_layout.objects.at(moved.first()).name)
            : QStringLiteral("Перемещение полей"));
    for (int i : moved) {
        LayoutObject after = m_layout.objects.at(i);
        after.rect = m_items.at(i)->objectRect();
        // Inside the macro each SetObject runs applyObject at once, which brings m_layout in line
        // with the item.
        changeObject(i, after, QString());
    }
    m_undo->endMacro();
}

void TfmLayoutDesigner::changeObject(int index, const LayoutObject &after, const QString &what)
{
    // Out-of-range indexes and edits that change nothing are dropped, so no empty step reaches the
    // history.
    if (index < 0 || index >= m_layout.objects.size() || m_layout.objects.at(index) == after)
        return;
    // push runs redo at once, so m_layout already holds after when this returns.
    m_undo->push(new SetObject(this, index, m_layout.objects.at(index), after, what));
}

void TfmLayoutDesigner::addObject()
{
    LayoutObject o;
    // Names count up from one past the number of objects and skip taken ones: with Поле1, Поле2
    // and Поле4 present, 4 is taken and the new object becomes Поле5.
    int n = m_layout.objects.size() + 1;
    while (m_layout.indexOf(QStringLiteral("Поле%1").arg(n)) >= 0)
        ++n;
    o.name = QStringLiteral("Поле%1").arg(n);
    // 40 by 5 mm, placed 5 mm in from the printable area's corner.
    o.rect = QRectF(5, 5, 40, 5);
    o.text = QStringLiteral("Текст");
    // Appended at the end; the command's redo rebuilds the scene and selects the new object.
    const int index = m_layout.objects.size();
    m_undo->push(new InsertObject(this, index, o, false, QStringLiteral("Новое поле")));
    selectObject(index);
}

void TfmLayoutDesigner::removeSelected()
{
    const int i = selectedIndex();
    if (i < 0)
        return;
    // The command keeps a copy of the object, so undo puts it back at the same index.
    m_undo->push(new InsertObject(this, i, m_layout.objects.at(i), true,
        QStringLiteral("Удаление поля «%1»").arg(m_layout.objects.at(i).name)));
}

void TfmLayoutDesigner::applyObject(int index, const LayoutObject &object)
{
    // Only this one item is updated, without a rebuild, so the current selection stays.
    m_layout.objects[index] = object;
    m_items.at(index)->show(object);
    // The panel is refilled only when the changed object is the one shown, e.g. after undoing an
    // edit to it.
    if (selectedIndex() == index)
        showSelected();
}

void TfmLayoutDesigner::insertObject(int index, const LayoutObject &object)
{
    // Indexes after the insertion point shift, so every item is recreated to keep m_items in step
    // with the objects.
    m_layout.objects.insert(index, object);
    const int keep = index;
    rebuildScene();
    // rebuildScene leaves nothing selected, so the new or restored object is selected here and
    // scrolled into view.
    selectObject(keep);
}

void TfmLayoutDesigner::takeObject(int index)
{
    // Indexes after the removed object shift, so the scene is rebuilt; nothing is selected
    // afterwards.
    m_layout.objects.removeAt(index);
    rebuildScene();
}

void TfmLayoutDesigner::showTitle()
{
    // The title gets " *" whenever the undo stack is not at its clean state.
    const QString name = m_path.isEmpty() ? QStringLiteral("новый шаблон") : QFileInfo(m_path).fileName();
    setWindowTitle(QStringLiteral("Конструктор шаблона свидетельства — %1%2")
                       .arg(name, m_undo->isClean() ? QString() : QStringLiteral(" *")));
}

bool TfmLayoutDesigner::save()
{
    // A new layout has no file yet, so it goes straight to saveAs.
    if (m_path.isEmpty())
        return saveAs();
    // The default is the layout named in this session's settings; absolute paths are compared, so
    // two spellings of the same file's path still match.
    const QString defaultPath = CertificateFiles::frontPath(CertificateSettings::current().layoutName);
    const bool isDefault = QFileInfo(m_path).absoluteFilePath() == QFileInfo(defaultPath).absoluteFilePath();
    // Overwriting a delivered layout or the default one needs a yes; a no switches to saveAs, and
    // cancelling that returns false.
    if (CertificateFiles::isDelivered(m_path) || isDefault) {
        const QString question = QStringLiteral(
            "Шаблон «%1» %2. Заменить его изменённым шаблоном?\n\nОтветьте «Нет», чтобы сохранить изменения под "
            "другим именем.")
                                     .arg(QFileInfo(m_path).completeBaseName(),
                                         isDefault ? QStringLiteral("выбран шаблоном по умолчанию")
                                                   : QStringLiteral("поставляется с программой"));
        if (!prompter().question(question, QStringLiteral("Подтверждение операции...")))
            return saveAs();
    }
    return saveTo(m_path);
}

bool TfmLayoutDesigner::saveAs()
{
    // The file dialog starts in the current file's folder, or in the layouts' folder for a new
    // layout.
    const QString dir = m_path.isEmpty() ? CertificateFiles::folder() : QFileInfo(m_path).absolutePath();
    QString file = prompter().saveFileName(
        QStringLiteral("Сохранить шаблон свидетельства как"), dir, QStringLiteral("Шаблон св-ва (*.json)"));
    if (file.isEmpty())
        return false;
    // The extension is added when the name lacks it, compared without regard to case, so a name
    // typed without it still gets the layout extension.
    if (!file.endsWith(QLatin1String(CertificateFiles::Extension), Qt::CaseInsensitive))
        file += QLatin1String(CertificateFiles::Extension);
    return saveTo(file);
}

bool TfmLayoutDesigner::saveTo(const QString &path)
{
    QString error;
    // On failure the path and the clean state stay, so the title keeps its mark and closing still
    // asks.
    if (!m_layout.save(path, &error)) {
        prompter().failure(
            QStringLiteral("Шаблон не сохранён в файл «%1». Прежний файл не изменён.").arg(QFileInfo(path).fileName()),
            error);
        return false;
    }
    m_path = path;
    // Marks this state as saved. The explicit showTitle covers a Save as of an unchanged layout,
    // where cleanChanged does not fire but the file name does change.
    m_undo->setClean();
    showTitle();
    return true;
}

bool TfmLayoutDesigner::askToKeepChanges()
{
    // Tells the caller whether it may go on: true when nothing is unsaved or the user declines to
    // save, otherwise the save's result, so a cancelled or failed save stops the caller.
    if (m_undo->isClean())
        return true;
    if (prompter().question(QStringLiteral("Шаблон изменён. Сохранить изменения?"), QStringLiteral("Внимание!")))
        return save();
    return true;
}

void TfmLayoutDesigner::reject()
{
    // Covers the close button and Escape: the dialog stays open when the user chose to save but
    // the save did not succeed.
    if (!askToKeepChanges())
        return;
    QDialog::reject();
}
