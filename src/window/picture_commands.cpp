/*
 * Turns the selection, or the whole text, into pictures, a PDF or a printout, and offers these as
 * menu actions. The constructor builds the actions; the saving ones ask for options or a path
 * through AskOptions and AskPath and then call the public commands, so replacing those two
 * functions changes the asking and not the work. Copying and saving pictures read Source once,
 * pass it through Drawable and hand it to TextPictures, while the PDF and the printout go straight
 * to PrintText. All of them share the options kept in options_.
 */
#include "picture_commands.h"

#include "application.h"
#include "main_window.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>

namespace {

// Writes to `options` only after OK, so Cancel leaves the earlier choices as they were. The
// widgets are children of the dialog on the stack and go with it on either return.
bool AskPictureOptions(QWidget* parent, PictureOptions& options) {
    QDialog dialog(parent);
    dialog.setWindowTitle(PictureCommands::tr("Save as picture"));
    auto* pixels = new QSpinBox(&dialog);
    pixels->setRange(8, 256);
    pixels->setSuffix(QStringLiteral(" px"));
    pixels->setValue(options.pixels);
    auto* width = new QSpinBox(&dialog);
    // The range comes before the value: a spin box clamps to its present range, 0 to 99 by
    // default, so a width of 800 set first would become 99.
    width->setRange(100, 8000);
    width->setSuffix(QStringLiteral(" px"));
    width->setValue(options.width);
    auto* background = new QComboBox(&dialog);
    background->addItems({PictureCommands::tr("White"), PictureCommands::tr("Transparent")});
    // The index follows the order of the items above, 0 for white and 1 for transparent; the
    // reading back after OK relies on the same order.
    background->setCurrentIndex(options.transparent ? 1 : 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(PictureCommands::tr("Text size:"), pixels);
    form->addRow(PictureCommands::tr("Wrap at width:"), width);
    form->addRow(PictureCommands::tr("Background:"), background);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    options.pixels = pixels->value();
    options.width = width->value();
    options.transparent = background->currentIndex() == 1;
    return true;
}

// Pictures are drawn whole in memory: past this much text they would be
// hundreds of files (or a wait of minutes), and a PDF serves better.
constexpr qsizetype MostPictureUnits = 200000;

} // namespace

PictureCommands::PictureCommands(TForm1* form)
    : QObject(form)
    , form_(form) {
    AskOptions = [this](PictureOptions& options) { return AskPictureOptions(form_, options); };
    AskPath = [this](const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(form_, title, QDir::homePath(), filter);
    };
    struct ActionDef {
        const char* text;
        QKeySequence keys;
        std::function<void()> run;
    };
    // QT_TR_NOOP only marks the texts for translation; the loop below looks them up with tr when
    // it makes the actions.
    const ActionDef defs[] = {
        {QT_TR_NOOP("Copy as picture"), QKeySequence(), [this] { CopyPicture(); }},
        {QT_TR_NOOP("Save as picture…"), QKeySequence(),
         [this] {
             // The dialog changes options_ itself, so the choices last until the next time, also
             // for copying, and the text size for the PDF and the printout, even if the path is
             // then declined.
             if (AskOptions(options_)) {
                 const QString path = AskPath(tr("Save as picture"), tr("PNG pictures (*.png)"));
                 if (!path.isEmpty()) {
                     SavePicture(path);
                 }
             }
         }},
        {QT_TR_NOOP("Print…"), QKeySequence::Print, [this] { Print(); }},
        {QT_TR_NOOP("Save as PDF…"), QKeySequence(),
         [this] {
             const QString path = AskPath(tr("Save as PDF"), tr("PDF documents (*.pdf)"));
             if (!path.isEmpty()) {
                 SavePdf(path);
             }
         }},
    };
    for (const ActionDef& def : defs) {
        auto* action = new QAction(tr(def.text), form);
        // A shortcut works only once its action belongs to a widget, so an action with keys is
        // added to the form too; the others are reached through actions_ alone.
        if (!def.keys.isEmpty()) {
            action->setShortcut(def.keys);
            action->setShortcutVisibleInContextMenu(true);
            form->addAction(action);
        }
        connect(action, &QAction::triggered, this, def.run);
        actions_ << action;
    }
}

QString PictureCommands::Source() const {
    return form_->TntMemo1->SelLength() > 0 ? form_->TntMemo1->SelectedText() : form_->TntMemo1->Text();
}

bool PictureCommands::Drawable(const QString& text) const {
    if (text.isEmpty()) {
        form_->Status()->Confirm(tr("No text to make a picture of"));
        return false;
    }
    // Counts UTF-16 units: exactly 200000 still pass, and a character outside the basic plane
    // counts as two.
    if (text.size() > MostPictureUnits) {
        ShowMessageBox(
            tr("The text is too long for pictures (more than %1 characters). Select a part of it, or "
               "save it as a PDF.")
                .arg(QLocale().toString(qlonglong(MostPictureUnits))),
            QMessageBox::Information);
        return false;
    }
    return true;
}

bool PictureCommands::CopyPicture() {
    const QString text = Source();
    if (!Drawable(text)) {
        return false;
    }
    const QList<QImage> pictures = TextPictures(text, options_);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Only the first picture fits on the clipboard. It goes there both as PNG bytes and as an
    // image, for programs that ask for one or the other.
    pictures.front().save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    data->setImageData(pictures.front());
    // The clipboard takes ownership of `data`, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    form_->Status()->Confirm(pictures.size() > 1
                                 ? tr("Picture copied: the start of the text; Save as picture keeps it all")
                                 : tr("Picture copied"));
    return true;
}

bool PictureCommands::SavePicture(const QString& path) {
    const QString text = Source();
    if (!Drawable(text)) {
        return false;
    }
    const QList<QImage> pictures = TextPictures(text, options_);
    // PictureFile gives each picture its own name from the path and the index. The first failure
    // ends the loop, and the pictures written before it stay on disk.
    for (int i = 0; i < pictures.size(); ++i) {
        if (!pictures[i].save(PictureFile(path, i), "PNG")) {
            ShowMessageBox(
                tr("The picture was not saved: %1").arg(QDir::toNativeSeparators(PictureFile(path, i))),
                QMessageBox::Warning);
            return false;
        }
    }
    form_->Status()->Confirm(pictures.size() > 1 ? tr("Saved as %1 pictures").arg(pictures.size())
                                                 : tr("Picture saved"));
    return true;
}

bool PictureCommands::SavePdf(const QString& path) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Drawable is not asked here, so the length limit for pictures does not hold for a PDF.
    if (!PrintText(Source(), printer, options_.pixels)) {
        ShowMessageBox(tr("The PDF was not saved: %1").arg(QDir::toNativeSeparators(path)),
                       QMessageBox::Warning);
        return false;
    }
    form_->Status()->Confirm(tr("PDF saved"));
    return true;
}

void PictureCommands::Print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, form_);
    // The dialog writes the user's choices into `printer`, which is used only after it was
    // accepted.
    if (dialog.exec() == QDialog::Accepted) {
        PrintText(Source(), printer, options_.pixels);
    }
}
