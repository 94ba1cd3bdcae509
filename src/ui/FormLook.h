#pragma once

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

} // namespace FormLook
