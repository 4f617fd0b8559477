// Masking received lines (password settings, echoed command lines, known passwords, lines cut in
// pieces) and making control characters harmless in the trace and in dialogs.
#include "core/link/line_masking.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/support/qstring_printer.h"

namespace kavrel::link {
namespace {

// A command line with passwords in its second and fourth fields.
const SecretFieldLine ECHOED = {QStringLiteral("SAVEALL"), u'|', {1, 3}};

// Gives each caller a new masker with one echoed command shape and two known passwords. The blanks
// around " wifi pw " matter: the tables below expect it hidden together with its blanks inside a
// sentence, and also bare at the end of a line.
LineMasker test_masker() {
    return LineMasker({ECHOED}, {QStringLiteral("hunter2"), QStringLiteral(" wifi pw ")});
}

TEST(LineMasker, HidesPasswordSettingsEchoedFieldsAndKnownPasswords) {
    // Field numbers count from 0 after the command word: in "SAVEALL|host|pw1|ssid|pw2|end", host
    // is 0, pw1 is 1 and pw2 is 3, so pw1 and pw2 are hidden. A setting is hidden from its first
    // '=' on, even when empty, but an empty command field stays empty. The mask has eight stars
    // whatever the length of the password, so "hunter2hunter2" gives sixteen.
    const struct {
        QString received;
        QString shown;
    } cases[] = {
        {"PASS=secret", "PASS=********"},
        {"SMTP_PASSWORD=a=b=c", "SMTP_PASSWORD=********"},
        {"PASS=", "PASS=********"},
        {"PASS=__EMPTY__", "PASS=********"},
        {"SMTP_PASSWORD =x", "SMTP_PASSWORD =********"},
        {"SSID=shack-net", "SSID=shack-net"},
        {"pass=lowercase", "pass=lowercase"},
        {"PASSWORD=other", "PASSWORD=other"},
        {"SMTP_USER=PASS=x", "SMTP_USER=PASS=x"},
        {"PASS", "PASS"},
        {"OK", "OK"},
        {"SAVEALL|host|pw1|ssid|pw2|end", "SAVEALL|host|********|ssid|********|end"},
        {"SAVEALL|host||ssid|pw2", "SAVEALL|host||ssid|********"},
        {"SAVEALL|host", "SAVEALL|host"},
        {"SAVEALL", "SAVEALL"},
        {"XSAVEALL|host|pw1", "XSAVEALL|host|pw1"},
        {"echo: hunter2 received", "echo: ******** received"},
        {"SSID=hunter2hunter2", "SSID=****************"},
        {"joined wifi pw here", "joined********here"},
        {"SAVEALL|hunter2|x|wifi pw", "SAVEALL|********|********|********"},
        {"hunter", "hunter"},
    };
    for (const auto& c : cases) {
        // A masker remembers its place in a line between calls, so each case gets its own.
        LineMasker masker = test_masker();
        EXPECT_EQ(masker.mask(c.received), c.shown) << c.received.toStdString();
        // Runs on the same masker after mask(), so it also shows that a whole line leaves nothing
        // behind to change the next result.
        EXPECT_EQ(masker.mask_line(c.received), c.shown) << c.received.toStdString();
    }
}

// An empty password would match at every position and one made of blanks would hide ordinary
// spacing, so both must be ignored, whether given at construction or added later.
TEST(LineMasker, EmptyPasswordsAreNotSecrets) {
    LineMasker masker({}, {QString(), QStringLiteral("   ")});
    masker.add_secret(QString());
    EXPECT_EQ(masker.mask(QStringLiteral("a b  c")), QStringLiteral("a b  c"));
}

// `line` cut after every `piece` characters (or at the given positions), each piece masked as
// the reply reader hands it on, and joined again.
QString mask_in_pieces(LineMasker& masker, const QString& line, const QList<qsizetype>& cuts) {
    QString joined;
    qsizetype from = 0;
    // Runs once more than there are cuts, the last pass taking the rest of the line. With no cuts,
    // the single pass is both first and last piece. "hunter2" cut at 3 gives "hun" (true, false)
    // and "ter2" (false, true).
    for (qsizetype i = 0; i <= cuts.size(); ++i) {
        const qsizetype to = i < cuts.size() ? cuts[i] : line.size();
        // The cuts must ascend and stay within the line, because sliced() needs a valid start and
        // a length that is not negative.
        joined += masker.mask(line.sliced(from, to - from), i == 0, i == cuts.size());
        from = to;
    }
    return joined;
}

QList<qsizetype> every(qsizetype piece, qsizetype size) {
    QList<qsizetype> cuts;
    // Stops short of `size`, so no empty last piece arises: pieces of 65536 in a line of 70005
    // characters give the one cut 65536. A line no longer than `piece` gives no cuts, and `piece`
    // must be above zero for the loop to end.
    for (qsizetype at = piece; at < size; at += piece) {
        cuts.append(at);
    }
    return cuts;
}

TEST(LineMasker, HidesAPasswordHoweverItsLineIsCut) {
    // Longer than 65536, so even the largest piece size used below cuts inside the password.
    const QString long_value(70'000, u'z');
    const QString dots(100, u'.');
    const struct {
        const char* name;
        QString line;
        QString hidden;  // no character of this may be shown, wherever the line is cut
    } cases[] = {
        {"password setting", "PASS=" + long_value, "z"},
        {"echoed command", "SAVEALL|host|" + long_value + "|ssid|yyyy|end", "zy"},
        {"known password", dots + "hunter2" + dots, "hunter2"},
        {"known password at the start", "hunter2" + dots, "hunter2"},
    };
    for (const auto& c : cases) {
        QList<QList<qsizetype>> cut_sets = {every(65'536, c.line.size()),
                                            every(997, c.line.size())};
        // Tries single cuts from 1 up to 119. In the line of dots the password fills positions 100
        // to 106, so the cuts at 101 to 106 each split it at a different letter.
        for (qsizetype at = 1; at < std::min<qsizetype>(c.line.size(), 120); ++at) {
            cut_sets.append(QList<qsizetype>{at});
        }
        for (const QList<qsizetype>& cuts : cut_sets) {
            LineMasker masker = test_masker();
            const QString shown = mask_in_pieces(masker, c.line, cuts);
            // Looks for single characters, not the whole word, so that half a password shown
            // before a cut also fails. This works because the visible parts of the lines share no
            // letter with `hidden`.
            for (const QChar hidden : c.hidden) {
                ASSERT_FALSE(shown.contains(hidden)) << c.name << " cut at " << cuts.first() << ": "
                                                     << shown.left(200).toStdString();
            }
            // The next line starts afresh.
            EXPECT_EQ(masker.mask(QStringLiteral("SSID=zy")), QStringLiteral("SSID=zy")) << c.name;
        }
    }
}

// A masker copied or moved half way through a cut line goes on masking that line by its own
// shapes, after the one it came from has been replaced by a masker of other shapes.
TEST(LineMasker, ACopiedOrMovedMaskerKeepsItsPlaceInACutLine) {
    using Transfer = std::function<LineMasker(std::optional<LineMasker> & from)>;
    const struct {
        const char* name;
        Transfer transfer;
    } cases[] = {
        {"copy", [](std::optional<LineMasker>& from) { return LineMasker(*from); }},
        {"copy assignment",
         [](std::optional<LineMasker>& from) {
             // Starts without any shapes, so the assignment has to bring over the shapes as well
             // as the place in the line.
             LineMasker to;
             to = *from;
             return to;
         }},
        {"move", [](std::optional<LineMasker>& from) { return LineMasker(std::move(*from)); }},
        {"move assignment",
         [](std::optional<LineMasker>& from) {
             LineMasker to;
             to = std::move(*from);
             return to;
         }},
    };
    // Differs in command word, separator and field number, so a masker that still looked at the
    // replaced original would give another result below.
    const SecretFieldLine other_shape = {QStringLiteral("RADIOSAVE"), u',', {0}};
    for (const auto& c : cases) {
        std::optional<LineMasker> original = test_masker();
        // The cut falls inside field 1, so the masker has to remember both the matching shape and
        // the field it stopped in.
        EXPECT_EQ(original->mask(QStringLiteral("SAVEALL|host|pw"), true, false),
                  QStringLiteral("SAVEALL|host|********"));
        LineMasker taken = c.transfer(original);
        // Destroys the original and builds another masker in the same storage; anything `taken`
        // still referred to in there would now be gone or changed.
        original.emplace(QList<SecretFieldLine>{other_shape, other_shape});
        // The "1" is the rest of "pw1" and gets a full mask of its own, so a password cut in two
        // shows as two masks.
        EXPECT_EQ(taken.mask(QStringLiteral("1|ssid|pw2|end"), false, true),
                  QStringLiteral("********|ssid|********|end"))
            << c.name;
        EXPECT_EQ(taken.mask(QStringLiteral("SAVEALL|a|b")), QStringLiteral("SAVEALL|a|********"))
            << c.name;
    }
}

// The counterpart of the hiding tests: text held back at a cut while it might still begin a
// password has to come out in the end, with nothing lost or doubled.
TEST(LineMasker, ShowsAnOrdinaryLongLineWhole) {
    const QString line = "SSID=" + QString(70'000, u'q');
    LineMasker masker = test_masker();
    EXPECT_EQ(mask_in_pieces(masker, line, every(65'536, line.size())), line);
}

TEST(ControlCharacters, AreEscapedInTheTraceAndShownAsSymbolsInDialogs) {
    const struct {
        QString received;
        QString traced;
        QString in_dialog;
    } cases[] = {
        {"A\rB", "A\\rB", QString::fromUtf16(u"A\u240DB")},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07",
         QString::fromUtf16(u"\u241B[2J\u241B]0;title\u2407")},
        {"a\tb", "a\tb", "a\tb"},
        {"\v\f\n", "\\v\\f\\n", QString::fromUtf16(u"\u240B\u240C\u240A")},
        {QString(QChar(0)) + "x", "\\x00x", QString::fromUtf16(u"\u2400x")},
        {"\x7f", "\\x7f", QString::fromUtf16(u"\u2421")},
        {QString::fromUtf16(u"a\u0085b\u009b2J"), "a\\u0085b\\u009b2J", "ab2J"},
        {QString::fromUtf16(u"山 \u00a0ok"), QString::fromUtf16(u"山 \u00a0ok"),
         QString::fromUtf16(u"山 \u00a0ok")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escape_controls(c.received), c.traced) << c.traced.toStdString();
        EXPECT_EQ(show_controls(c.received), c.in_dialog) << c.traced.toStdString();
    }
}

}  // namespace
}  // namespace kavrel::link
