#include "key_table.h"

namespace keyboard {

namespace {
constexpr auto Glyph = CaptionStyle::Glyph;
constexpr auto SpacedGlyph = CaptionStyle::SpacedGlyph;
constexpr auto Fixed = CaptionStyle::Fixed;
constexpr auto TntButtonClick = Handler::TntButtonClick;
constexpr auto btAClick = Handler::btAClick;
constexpr auto btIClick = Handler::btIClick;
} // namespace

// clang-format off
constexpr std::array<TKeyDef, KeyCount> KeyTable = {{
    {Key::btCek, "btCek", "Cek", 0x1B80, SpacedGlyph, TntButtonClick, "SUNDANESE SIGN PANYECEK"},
    {Key::btYar, "btYar", "Yar", 0x1B81, SpacedGlyph, TntButtonClick, "SUNDANESE SIGN PANGLAYAR"},
    {Key::btSad, "btSad", "Sad", 0x1B82, SpacedGlyph, TntButtonClick, "SUNDANESE SIGN PANGWISAD"},
    {Key::btA, "btA", "A", 0x1B83, Glyph, btAClick, "SUNDANESE LETTER A"},
    {Key::btI, "btI", "I", 0x1B84, Glyph, btIClick, "SUNDANESE LETTER I"},
    {Key::btU, "btU", "U", 0x1B85, Glyph, TntButtonClick, "SUNDANESE LETTER U"},
    {Key::btAE, "btAE", "AE", 0x1B86, Glyph, TntButtonClick, "SUNDANESE LETTER AE"},
    {Key::btO, "btO", "O", 0x1B87, Glyph, TntButtonClick, "SUNDANESE LETTER O"},
    {Key::btE, "btE", "E", 0x1B88, Glyph, TntButtonClick, "SUNDANESE LETTER E"},
    {Key::btEU, "btEU", "EU", 0x1B89, Glyph, TntButtonClick, "SUNDANESE LETTER EU"},
    {Key::btKa, "btKa", "Ka", 0x1B8A, Glyph, TntButtonClick, "SUNDANESE LETTER KA"},
    {Key::btQa, "btQa", "Qa", 0x1B8B, Glyph, TntButtonClick, "SUNDANESE LETTER QA"},
    {Key::btGa, "btGa", "Ga", 0x1B8C, Glyph, TntButtonClick, "SUNDANESE LETTER GA"},
    {Key::btNga, "btNga", "Nga", 0x1B8D, Glyph, TntButtonClick, "SUNDANESE LETTER NGA"},
    {Key::btCa, "btCa", "Ca", 0x1B8E, Glyph, TntButtonClick, "SUNDANESE LETTER CA"},
    {Key::btJa, "btJa", "Ja", 0x1B8F, Glyph, TntButtonClick, "SUNDANESE LETTER JA"},
    {Key::btZa, "btZa", "Za", 0x1B90, Glyph, TntButtonClick, "SUNDANESE LETTER ZA"},
    {Key::btNya, "btNya", "Nya", 0x1B91, Glyph, TntButtonClick, "SUNDANESE LETTER NYA"},
    {Key::btTa, "btTa", "Ta", 0x1B92, Glyph, TntButtonClick, "SUNDANESE LETTER TA"},
    {Key::btDa, "btDa", "Da", 0x1B93, Glyph, TntButtonClick, "SUNDANESE LETTER DA"},
    {Key::btNa, "btNa", "Na", 0x1B94, Glyph, TntButtonClick, "SUNDANESE LETTER NA"},
    {Key::btPa, "btPa", "Pa", 0x1B95, Glyph, TntButtonClick, "SUNDANESE LETTER PA"},
    {Key::btFa, "btFa", "Fa", 0x1B96, Glyph, TntButtonClick, "SUNDANESE LETTER FA"},
    {Key::btVa, "btVa", "Va", 0x1B97, Glyph, TntButtonClick, "SUNDANESE LETTER VA"},
    {Key::btBa, "btBa", "Ba", 0x1B98, Glyph, TntButtonClick, "SUNDANESE LETTER BA"},
    {Key::btMa, "btMa", "Ma", 0x1B99, Glyph, TntButtonClick, "SUNDANESE LETTER MA"},
    {Key::btYa, "btYa", "Ya", 0x1B9A, Glyph, TntButtonClick, "SUNDANESE LETTER YA"},
    {Key::btRa, "btRa", "Ra", 0x1B9B, Glyph, TntButtonClick, "SUNDANESE LETTER RA"},
    {Key::btLa, "btLa", "La", 0x1B9C, Glyph, TntButtonClick, "SUNDANESE LETTER LA"},
    {Key::btWa, "btWa", "Wa", 0x1B9D, Glyph, TntButtonClick, "SUNDANESE LETTER WA"},
    {Key::btSa, "btSa", "Sa", 0x1B9E, Glyph, TntButtonClick, "SUNDANESE LETTER SA"},
    {Key::btXa, "btXa", "Xa", 0x1B9F, Glyph, TntButtonClick, "SUNDANESE LETTER XA"},
    {Key::btHa, "btHa", "Ha", 0x1BA0, Glyph, TntButtonClick, "SUNDANESE LETTER HA"},
    {Key::btKal, "btKal", "Kal", 0x1BA1, SpacedGlyph, TntButtonClick, "SUNDANESE CONSONANT SIGN PAMINGKAL"},
    {Key::btKra, "btKra", "Kra", 0x1BA2, SpacedGlyph, TntButtonClick, "SUNDANESE CONSONANT SIGN PANYAKRA"},
    {Key::btiKu, "btiKu", "iKu", 0x1BA3, SpacedGlyph, TntButtonClick, "SUNDANESE CONSONANT SIGN PANYIKU"},
    {Key::btPI, "btPI", "PI", 0x1BA4, SpacedGlyph, TntButtonClick, "SUNDANESE VOWEL SIGN PANGHULU"},
    {Key::btPU, "btPU", "PU", 0x1BA5, SpacedGlyph, TntButtonClick, "SUNDANESE VOWEL SIGN PANYUKU"},
    {Key::btPAE, "btPAE", "PAE", 0x1BA6, SpacedGlyph, TntButtonClick, "SUNDANESE VOWEL SIGN PANAELAENG"},
    {Key::btPO, "btPO", "PO", 0x1BA7, SpacedGlyph, TntButtonClick, "SUNDANESE VOWEL SIGN PANOLONG"},
    {Key::btPE, "btPE", "PE", 0x1BA8, SpacedGlyph, TntButtonClick, "SUNDANESE VOWEL SIGN PAMEPET"},
    {Key::btPEU, "btPEU", "PEU", 0x1BA9, SpacedGlyph, TntButtonClick, "SUNDANESE VOWEL SIGN PANEULEUNG"},
    {Key::btEh, "btEh", "Eh", 0x1BAA, Glyph, TntButtonClick, "SUNDANESE SIGN PAMAAEH"},
    {Key::btKha, "btKha", "Kha", 0x1BAE, Glyph, TntButtonClick, "SUNDANESE LETTER KHA"},
    {Key::btSya, "btSya", "Sya", 0x1BAF, Glyph, TntButtonClick, "SUNDANESE LETTER SYA"},
    {Key::btSap, "btSap", "0", 0x1BB0, Glyph, TntButtonClick, "SUNDANESE DIGIT ZERO"},
    {Key::btHij, "btHij", "1", 0x1BB1, Glyph, TntButtonClick, "SUNDANESE DIGIT ONE"},
    {Key::btDua, "btDua", "2", 0x1BB2, Glyph, TntButtonClick, "SUNDANESE DIGIT TWO"},
    {Key::btTil, "btTil", "3", 0x1BB3, Glyph, TntButtonClick, "SUNDANESE DIGIT THREE"},
    {Key::btOpa, "btOpa", "4", 0x1BB4, Glyph, TntButtonClick, "SUNDANESE DIGIT FOUR"},
    {Key::btLim, "btLim", "5", 0x1BB5, Glyph, TntButtonClick, "SUNDANESE DIGIT FIVE"},
    {Key::btGen, "btGen", "6", 0x1BB6, Glyph, TntButtonClick, "SUNDANESE DIGIT SIX"},
    {Key::btTuj, "btTuj", "7", 0x1BB7, Glyph, TntButtonClick, "SUNDANESE DIGIT SEVEN"},
    {Key::btDal, "btDal", "8", 0x1BB8, Glyph, TntButtonClick, "SUNDANESE DIGIT EIGHT"},
    {Key::btSal, "btSal", "9", 0x1BB9, Glyph, TntButtonClick, "SUNDANESE DIGIT NINE"},
    {Key::btSpasi, "btSpasi", "Spasi", 0x0020, Fixed, TntButtonClick, "SPACE"},
}};
// clang-format on

namespace {
// Looking a key up by its enum value only works while rows stay in enum order.
constexpr bool RowsInKeyOrder() {
    for (std::size_t i = 0; i < KeyTable.size(); ++i) {
        if (static_cast<std::size_t>(KeyTable[i].key) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInKeyOrder(), "KeyTable rows must follow the order of Key");
} // namespace

QString TKeyDef::CaptionPrefix() const {
    switch (style) {
    case CaptionStyle::Glyph:
        return QString::fromLatin1(caption) + u'/';
    case CaptionStyle::SpacedGlyph:
        return QString::fromLatin1(caption) + QStringLiteral("/ ");
    case CaptionStyle::Fixed:
        break;
    }
    return {};
}

QString TKeyDef::PressedCaption() const {
    if (style == CaptionStyle::Fixed) {
        return QString::fromLatin1(caption);
    }
    return CaptionPrefix() + QChar(codeUnit);
}

QString TKeyDef::CodePoint() const {
    return QStringLiteral("U+%1").arg(int(codeUnit), 4, 16, QLatin1Char('0')).toUpper();
}

void Press(const TKeyDef& def, KeyPad& keys, TextArea& text) {
    if (def.style != CaptionStyle::Fixed) {
        keys.SetCaption(def.key, def.PressedCaption());
    }
    // The caret and any selection are ignored on purpose: a key always writes at the end.
    text.Append(QString(QChar(def.codeUnit)));
    if (def.MovesFocus() && keys.FormReady) {
        text.SetFocus();
        text.SetSelStart(CaretAtEnd);
    }
}

} // namespace keyboard
