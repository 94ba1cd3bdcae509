#pragma once

class QBoxLayout;
class QSplitter;
class QString;
class QWidget;

// Small touches shared by the register forms.
namespace FormLook {

// Group box titles in bold, the fields inside them in the normal font.
void boldGroupTitles(QWidget *form);

// Grey hint texts in empty fields; dimmed further while the form is frozen,
// so a hint never passes for an entered value.
void greyHints(QWidget *form, bool dimmed = false);

// Shrinks a dialog to what its layout needs, never narrower than minWidth.
void fitToContents(QWidget *dialog, int minWidth = 0);

// Puts count items of layout, from first on, into a splitter in their place,
// so the user can share the room between two grids. Each item keeps its
// stretch as the splitter's stretch factor. Named, its state is remembered.
QSplitter *splitItems(QBoxLayout *layout, int first, int count, const QString &name);

} // namespace FormLook
