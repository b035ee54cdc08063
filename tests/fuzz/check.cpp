// The check on arbitrary UTF-16: every finding lies inside the text, in
// order, names a code unit of what it marks and explains itself in full;
// and what the converter writes from Latin without bars is never found at
// fault.

#include "aksara/check.h"
#include "aksara/convert.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool fromLatin = data[0] & 1;
    QString text;
    if (fromLatin) {
        // Latin as a learner types it, bars aside.
        text = aksara::ToAksara(Keyed(data + 1, size - 1, false));
    } else {
        text = Utf16(data + 1, size - 1);
    }
    const std::vector<aksara::Finding> findings = aksara::Check(text);
    REQUIRE(!fromLatin || findings.empty());
    qsizetype end = 0;
    for (const aksara::Finding& f : findings) {
        REQUIRE(f.position >= end && f.length > 0 && f.position + f.length <= text.size());
        REQUIRE(QStringView(text).sliced(f.position, f.length).contains(QChar(f.sign)));
        end = f.position + f.length;
        const QString said = aksara::Explain(f);
        REQUIRE(!said.isEmpty() && !said.contains(QLatin1String("%1")) &&
                !said.contains(QLatin1String("%2")));
    }
    return 0;
}
