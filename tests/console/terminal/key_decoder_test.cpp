// The key decoder from strings: sequences of each terminal family in, DOS keys out.
#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal/key_tables.h"
#include "tests/console/terminal/timed_byte_source.h"

namespace console::terminal {
namespace {

// Decodes bursts of bytes; between two bursts lies a pause longer than the Esc timeout.
std::vector<std::string> Decode(std::vector<std::string> bursts) {
  BurstByteSource source(std::move(bursts));
  std::vector<std::string> keys;
  while (!source.Exhausted()) {
    DecodeResult result = DecodeInput(source);
    EXPECT_NE(result.status, DecodeStatus::kRejected);
    if (result.event) keys.push_back(DescribeInput(*result.event));
  }
  return keys;
}

std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "ESC ";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X ", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

struct KeyCase {
  const char* bytes;
  const char* key;  // as DescribeInput writes it
};

void ExpectKeys(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases)
    EXPECT_EQ(Decode({c.bytes}), std::vector<std::string>{c.key}) << "input: " << Printable(c.bytes);
}

TEST(KeyDecoder, XtermAndVte) {
  ExpectKeys({
      {"\x1bOP", "EXT 59"}, {"\x1bOQ", "EXT 60"}, {"\x1bOR", "EXT 61"}, {"\x1bOS", "EXT 62"},
      {"\x1b[15~", "EXT 63"}, {"\x1b[17~", "EXT 64"}, {"\x1b[18~", "EXT 65"},
      {"\x1b[19~", "EXT 66"}, {"\x1b[20~", "EXT 67"}, {"\x1b[21~", "EXT 68"},
      {"\x1b[23~", "EXT 133"}, {"\x1b[24~", "EXT 134"},
      {"\x1b[A", "EXT 72"}, {"\x1b[B", "EXT 80"}, {"\x1b[C", "EXT 77"}, {"\x1b[D", "EXT 75"},
      {"\x1bOA", "EXT 72"}, {"\x1bOB", "EXT 80"}, {"\x1bOC", "EXT 77"}, {"\x1bOD", "EXT 75"},
      {"\x1b[H", "EXT 71"}, {"\x1b[F", "EXT 79"}, {"\x1bOH", "EXT 71"}, {"\x1bOF", "EXT 79"},
      {"\x1b[2~", "EXT 82"}, {"\x1b[3~", "EXT 83"}, {"\x1b[5~", "EXT 73"}, {"\x1b[6~", "EXT 81"},
      {"\x1b[Z", "EXT 15"},
  });
}

// xterm's modifier parameter; Alt, then Ctrl, then Shift decide the scan code.
TEST(KeyDecoder, XtermModifiers) {
  ExpectKeys({
      {"\x1b[1;2P", "EXT 84"},    // Shift-F1
      {"\x1b[1;5P", "EXT 94"},    // Ctrl-F1
      {"\x1b[1;3P", "EXT 104"},   // Alt-F1
      {"\x1b[1;5R", "EXT 96"},    // Ctrl-F3 (not a cursor position report)
      {"\x1b[15;5~", "EXT 98"},   // Ctrl-F5
      {"\x1b[21;2~", "EXT 93"},   // Shift-F10
      {"\x1b[24;2~", "EXT 136"},  // Shift-F12
      {"\x1b[23;3~", "EXT 139"},  // Alt-F11
      {"\x1b[1;5A", "EXT 141"},   // Ctrl-Up
      {"\x1b[1;5B", "EXT 145"},   // Ctrl-Down
      {"\x1b[1;2H", "EXT 71"},    // Shift-Home: the plain code, as on the PC
      {"\x1b[1;5F", "EXT 117"},   // Ctrl-End
      {"\x1b[5;5~", "EXT 132"},   // Ctrl-PgUp
      {"\x1b[2;5~", "EXT 146"},   // Ctrl-Ins
      {"\x1b[3;3~", "EXT 163"},   // Alt-Del
      {"\x1b[1;7A", "EXT 152"},   // Ctrl+Alt-Up: Alt wins
      {"\x1b[1;6D", "EXT 115"},   // Ctrl+Shift-Left: Ctrl wins
      {"\x1b[1;8P", "EXT 104"},   // Ctrl+Alt+Shift-F1: Alt wins
      {"\x1b[1;9C", "EXT 157"},   // Meta-Right counts as Alt
      {"\x1bO2P", "EXT 84"},      // Shift-F1 the old way, modifier after SS3
  });
}

TEST(KeyDecoder, TmuxAndScreen) {
  ExpectKeys({{"\x1b[1~", "EXT 71"}, {"\x1b[4~", "EXT 79"}, {"\x1b[1;5~", "EXT 119"}});
}

TEST(KeyDecoder, Rxvt) {
  ExpectKeys({
      {"\x1b[11~", "EXT 59"}, {"\x1b[12~", "EXT 60"}, {"\x1b[13~", "EXT 61"}, {"\x1b[14~", "EXT 62"},
      {"\x1b[7~", "EXT 71"}, {"\x1b[8~", "EXT 79"},
      {"\x1b[11^", "EXT 94"},    // Ctrl-F1
      {"\x1b[23$", "EXT 135"},   // Shift-F11
      {"\x1b[7$", "EXT 71"},     // Shift-Home
      {"\x1b[2^", "EXT 146"},    // Ctrl-Ins
      {"\x1b[3@", "EXT 147"},    // Ctrl+Shift-Del
      {"\x1b[25~", "EXT 86"},    // Shift-F3 arrives as F13
      {"\x1b[34~", "EXT 93"},    // Shift-F10 arrives as F20
      {"\x1b[a", "EXT 72"},      // Shift-Up
      {"\x1bOb", "EXT 145"},     // Ctrl-Down
      {"\x1bOd", "EXT 115"},     // Ctrl-Left
      {"\x1b\x1b[A", "EXT 152"}, // Alt-Up: ESC in front of the key's sequence
      {"\x1b\x1b[5~", "EXT 153"},  // Alt-PgUp
  });
}

TEST(KeyDecoder, LinuxConsole) {
  ExpectKeys({
      {"\x1b[[A", "EXT 59"}, {"\x1b[[B", "EXT 60"}, {"\x1b[[C", "EXT 61"}, {"\x1b[[D", "EXT 62"},
      {"\x1b[[E", "EXT 63"}, {"\x1b[17~", "EXT 64"}, {"\x1b[1~", "EXT 71"}, {"\x1b[4~", "EXT 79"},
      {"\x1b[28~", "EXT 88"},  // Shift-F5 arrives as F15
      {"\x1b[29~", "EXT 89"},  // Shift-F6 arrives as F16
      {"\x1b\t", "EXT 15"},    // Shift-Tab
      {"\x1b" "a", "EXT 30"},  // Alt-A as ESC prefix
  });
}

TEST(KeyDecoder, ControlBytesAndAltKeys) {
  ExpectKeys({
      {"\x7f", "CHR 8"}, {"\b", "CHR 8"}, {"\r", "CHR 13"}, {"\n", "CHR 10"}, {"\t", "CHR 9"},
      {"\x03", "CHR 3"},  // Ctrl-C is an ordinary key
      {"\x1a", "CHR 26"}, {"\x1c", "CHR 28"},
      {"a", "CHR 97"}, {"~", "CHR 126"},
      {"\x1bx", "EXT 45"}, {"\x1bX", "EXT 45"}, {"\x1bq", "EXT 16"}, {"\x1bm", "EXT 50"},
      {"\x1b" "1", "EXT 120"}, {"\x1b" "9", "EXT 128"}, {"\x1b" "0", "EXT 129"},
      {"\x1b-", "EXT 130"}, {"\x1b=", "EXT 131"},
      {"\x1bO", "EXT 24"},  // Alt-O alone: SS3 with nothing after it
      {"\x1bOp", "CHR 48"}, {"\x1bOM", "CHR 13"}, {"\x1bOk", "CHR 43"},  // application keypad
  });
  EXPECT_EQ(Decode({std::string(1, '\0')}), std::vector<std::string>{"EXT 3"});  // Ctrl-@
}

TEST(KeyDecoder, LoneEscIsToldFromAltByTheTimeout) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Decode({"\x1b"}), V{"CHR 27"});
  EXPECT_EQ(Decode({"\x1b", "x"}), (V{"CHR 27", "CHR 120"}));  // a pause after Esc
  EXPECT_EQ(Decode({"\x1bx"}), V{"EXT 45"});
  EXPECT_EQ(Decode({"\x1b\x1b"}), (V{"CHR 27", "CHR 27"}));
  EXPECT_EQ(Decode({"\x1b\x1b" "a"}), (V{"CHR 27", "EXT 30"}));
  EXPECT_EQ(Decode({"\x1b", "\x1b", "[A"}), (V{"CHR 27", "CHR 27", "CHR 91", "CHR 65"}));
  EXPECT_EQ(Decode({"\x1b[", "A"}), V{"CHR 65"});  // Alt-[ has no PC code; A comes alone
}

// Keys from pieces of bytes with gaps between them, as a slow link delivers them, with the
// decoder waiting up to `escDelay` for the rest of a sequence.
std::vector<std::string> DecodeTimed(std::vector<testsupport::TimedByteSource::Piece> pieces,
                                     std::chrono::milliseconds escDelay) {
  testsupport::TimedByteSource source(std::move(pieces));
  std::vector<std::string> keys;
  while (!source.Exhausted()) {
    if (!source.HasBuffered()) source.WaitForKey();
    DecodeResult result = DecodeInput(source, escDelay);
    if (result.event) keys.push_back(DescribeInput(*result.event));
  }
  return keys;
}

// A sequence whose bytes come apart by less than the Esc delay is one key; a gap longer
// than the delay makes Esc (and what follows) separate keys.
TEST(KeyDecoder, SequenceSplitByAGapIsOneKeyWithinTheEscDelay) {
  using namespace std::chrono_literals;
  using V = std::vector<std::string>;
  struct Case {
    std::chrono::milliseconds escDelay;
    std::vector<testsupport::TimedByteSource::Piece> pieces;
    V keys;
  };
  const std::vector<Case> cases = {
      // F1 over a jittery link, 40 ms between its bytes: the default waits long enough.
      {kDefaultEscDelay, {{0ms, "\x1b"}, {40ms, "OP"}}, {"EXT 59"}},
      {kDefaultEscDelay, {{0ms, "\x1b"}, {40ms, "O"}, {40ms, "P"}}, {"EXT 59"}},
      {kDefaultEscDelay, {{0ms, "\x1b["}, {45ms, "1;5"}, {45ms, "A"}}, {"EXT 141"}},
      {kDefaultEscDelay, {{0ms, "\x1b"}, {40ms, "x"}}, {"EXT 45"}},  // Alt-X
      {kDefaultEscDelay, {{0ms, "\xc3"}, {40ms, "\xa9"}}, {"CHR 130"}},  // é in two pieces
      // Over the delay: Esc, then the rest as keys of their own.
      {kDefaultEscDelay, {{0ms, "\x1b"}, {kDefaultEscDelay + 20ms, "OP"}}, {"CHR 27", "CHR 79", "CHR 80"}},
      {kDefaultEscDelay, {{0ms, "\x1b"}, {kDefaultEscDelay + 1ms, "x"}}, {"CHR 27", "CHR 120"}},
      // ESCDELAY as the sysop set it.
      {30ms, {{0ms, "\x1b"}, {40ms, "OP"}}, {"CHR 27", "CHR 79", "CHR 80"}},
      {30ms, {{0ms, "\x1b"}, {20ms, "O"}, {20ms, "P"}}, {"EXT 59"}},  // each gap counts alone
      {500ms, {{0ms, "\x1b"}, {450ms, "OP"}}, {"EXT 59"}},
      {0ms, {{0ms, "\x1bOP"}}, {"EXT 59"}},  // no wait: only what came together
      {0ms, {{0ms, "\x1b"}, {1ms, "x"}}, {"CHR 27", "CHR 120"}},
  };
  for (const Case& c : cases) {
    std::string input;
    for (const auto& piece : c.pieces) input += " +" + std::to_string(piece.gap.count()) + "ms " + Printable(piece.bytes);
    EXPECT_EQ(DecodeTimed(c.pieces, c.escDelay), c.keys)
        << "delay " << c.escDelay.count() << " ms, input: " << input;
  }
}

// A lone Esc is delivered once the delay has passed with nothing more: one wait of the
// delay, no more.
TEST(KeyDecoder, LoneEscComesAfterOneEscDelay) {
  using namespace std::chrono_literals;
  for (auto escDelay : {0ms, 30ms, kDefaultEscDelay, kMaxEscDelay}) {
    testsupport::TimedByteSource source({{5ms, "\x1b"}});
    source.WaitForKey();
    DecodeResult result = DecodeInput(source, escDelay);
    ASSERT_TRUE(result.event);
    EXPECT_EQ(DescribeInput(*result.event), "CHR 27");
    EXPECT_EQ(source.Now(), 5ms + escDelay);
  }
}

// ESCDELAY in milliseconds; what is no number of milliseconds leaves the default.
TEST(EscDelay, ReadFromTheEnvironmentValue) {
  using namespace std::chrono_literals;
  struct Case {
    const char* text;
    std::chrono::milliseconds delay;
  };
  const Case cases[] = {
      {nullptr, kDefaultEscDelay}, {"", kDefaultEscDelay},
      {"0", 0ms}, {"25", 25ms}, {"0250", 250ms}, {"1000", 1000ms},
      {"1001", kMaxEscDelay}, {"99999999999999999999999999", kMaxEscDelay},  // cut to the cap
      {"-5", kDefaultEscDelay}, {"abc", kDefaultEscDelay}, {"25ms", kDefaultEscDelay},
      {" 25", kDefaultEscDelay}, {"+25", kDefaultEscDelay}, {"2.5", kDefaultEscDelay},
      {"0x20", kDefaultEscDelay},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EscDelayFrom(c.text), c.delay) << (c.text ? c.text : "(unset)");
  EXPECT_GE(kMaxEscDelay, kDefaultEscDelay);
}

// Nothing of an unknown, malformed or keyless sequence reaches the program.
TEST(KeyDecoder, UnknownAndKeylessSequencesAreDroppedWhole) {
  using V = std::vector<std::string>;
  const std::vector<std::string> dropped = {
      "\x1b[99z", "\x1b[9999~", "\x1b[1;2;3A", "\x1b[1;99A", "\x1bOz", "\x1b[[Z",
      "\x1b[I", "\x1b[O",                       // focus reports
      "\x1b[8;25;80t", "\x1b[12;40R",           // size and cursor replies
      "\x1b[?1;2c", "\x1b[>0;95;0c",            // device attribute replies
      "\x1b[E", "\x1bOE", "\x1b[G",             // keypad 5 without NumLock
      "\x1b[M !!",                              // an old-style mouse report
      "\x1b[<0;0;5M",                           // a mouse report off the screen
      "\x1b!", "\x1b\r", "\x1b\x7f",            // Alt with keys the PC has no Alt code for
      "\x1b\xc3\xa9",                           // Alt with a non-ASCII character
  };
  for (const std::string& bytes : dropped)
    EXPECT_EQ(Decode({bytes + "a"}), V{"CHR 97"}) << "input: " << Printable(bytes);
  EXPECT_EQ(Decode({"\x1b[200~hi\x1b[201~"}), (V{"CHR 104", "CHR 105"}));  // pasted text
  // A sequence cut short by a new one: the new one is read whole.
  EXPECT_EQ(Decode({"\x1b[12\x1b[A"}), V{"EXT 72"});
  EXPECT_EQ(Decode({"\x1b[1;5", "x"}), V{"CHR 120"});  // cut short by a pause
  // A sequence far too long is still read to its end.
  EXPECT_EQ(Decode({"\x1b[" + std::string(200, '1') + "~a"}), V{"CHR 97"});
}

// The answers of terminals asked what they are: a version string (DCS) and the device
// attributes. Keys typed around them, and an answer that comes late, alone in its burst,
// stay keys; Alt-P still comes through.
TEST(KeyDecoder, TerminalAnswersAreNoKeys) {
  using V = std::vector<std::string>;
  const std::vector<std::string> answers = {
      "\x1bP>|tmux 3.3a\x1b\\\x1b[>84;0;0c",   // tmux
      "\x1bP>|XTerm(390)\x1b\\\x1b[>41;390;0c",  // xterm
      "\x1b[>83;40900;0c",                      // GNU screen: no version string
      "\x1b[>65;7600;1c",                       // VTE
      "\x1bP1$r0m\x1b\\",                       // another DCS answer
  };
  for (const std::string& answer : answers) {
    EXPECT_EQ(Decode({"x" + answer + "a"}), (V{"CHR 120", "CHR 97"})) << "input: " << Printable(answer);
    EXPECT_EQ(Decode({"x", answer, "a"}), (V{"CHR 120", "CHR 97"})) << "input: " << Printable(answer);
  }
  EXPECT_EQ(Decode({"\x1bp"}), V{"EXT 25"});
  EXPECT_EQ(Decode({"\x1bP"}), V{"EXT 25"});
  EXPECT_EQ(Decode({"\x1bPa"}), (V{"EXT 25", "CHR 97"}));
  EXPECT_EQ(Decode({"\x1bP>|tmux", "a"}), V{"CHR 97"});          // cut short by a pause
  EXPECT_EQ(Decode({"\x1bP>|tmux\x1b[A"}), V{"EXT 72"});          // cut short by a key
}

TEST(KeyDecoder, Utf8MapsToCp437) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Decode({"\xc3\xa9"}), V{"CHR 130"});        // é
  EXPECT_EQ(Decode({"\xc3\x9f"}), V{"CHR 225"});        // ß
  EXPECT_EQ(Decode({"\xe2\x96\x91"}), V{"CHR 176"});    // light shade
  EXPECT_EQ(Decode({"\xe2\x95\x94"}), V{"CHR 201"});    // double frame corner
  EXPECT_EQ(Decode({"\xc2\xa0"}), V{"CHR 255"});        // no-break space
  // Characters without a CP437 form and broken UTF-8 are dropped; what follows is kept.
  EXPECT_EQ(Decode({"\xe2\x82\xac" "a"}), V{"CHR 97"});       // euro sign
  EXPECT_EQ(Decode({"\xf0\x9f\x98\x80" "a"}), V{"CHR 97"});   // emoji
  EXPECT_EQ(Decode({"\xc3" "a"}), V{"CHR 97"});               // lead byte without its tail
  EXPECT_EQ(Decode({"\xc3", "\xa9"}), V{});                   // tail after a pause: both dropped
  EXPECT_EQ(Decode({"\xc0\xaf" "a"}), V{"CHR 97"});           // overlong '/'
  EXPECT_EQ(Decode({"\xed\xa0\x80" "a"}), V{"CHR 97"});       // a surrogate
  EXPECT_EQ(Decode({"\xa9\xff" "a"}), V{"CHR 97"});           // stray bytes
}

// CP437 draws the control codes as pictures; typing or pasting such a picture must not
// act as the key with that code (an arrow as Esc, a note as Enter, a bullet as Backspace).
TEST(KeyDecoder, GlyphsOfControlCodesAreNoKeys) {
  using V = std::vector<std::string>;
  const char* glyphs[] = {
      "\xe2\x86\x90",  // U+2190, code 27 (Esc)
      "\xe2\x99\xaa",  // U+266A, code 13 (Enter)
      "\xe2\x97\x98",  // U+25D8, code 8 (Backspace)
      "\xe2\x97\x8b",  // U+25CB, code 9 (Tab)
      "\xe2\x99\xa5",  // U+2665, code 3 (Ctrl-C)
      "\xe2\x98\xba",  // U+263A, code 1
  };
  for (const char* glyph : glyphs)
    EXPECT_EQ(Decode({std::string(glyph) + "a"}), V{"CHR 97"}) << Printable(glyph);
  EXPECT_EQ(Decode({"\xe2\x8c\x82"}), V{"CHR 127"});  // the house, code 127, stays a character
}

TEST(KeyDecoder, SgrMouseReports) {
  ExpectKeys({
      {"\x1b[<0;10;5M", "MOUSE press 1 at 10,5"},
      {"\x1b[<0;10;5m", "MOUSE release 1 at 10,5"},
      {"\x1b[<2;80;50M", "MOUSE press 3 at 80,50"},
      {"\x1b[<64;3;4M", "MOUSE press 4 at 3,4"},   // wheel up
      {"\x1b[<65;3;4M", "MOUSE press 5 at 3,4"},   // wheel down
      {"\x1b[<32;7;8M", "MOUSE motion 1 at 7,8"},  // drag with the left button
      {"\x1b[<35;7;8M", "MOUSE motion 0 at 7,8"},  // motion without a button
      {"\x1b[<128;1;1M", "MOUSE press 8 at 1,1"},
      {"\x1b[<30;2;3M", "MOUSE press 3 at 2,3 shift alt ctrl"},
  });
}

// Every sequence in the table decodes to its key, alone and, where the terminal can add a
// modifier parameter, with Ctrl.
TEST(KeyDecoder, EveryTableSequenceDecodes) {
  for (const SequenceEntry& entry : SequenceTable()) {
    const std::string bytes = "\x1b" + std::string(entry.form);
    auto expected = DosKeyFor(entry.key, entry.modifiers);
    const std::vector<std::string> want =
        expected ? std::vector<std::string>{DescribeInput(*expected)} : std::vector<std::string>{};
    EXPECT_EQ(Decode({bytes}), want) << "input: " << Printable(bytes);
    if (entry.modifiers != 0 || !expected) continue;
    std::string modified;
    if (entry.form.back() == '~') {  // ESC [ n ~  ->  ESC [ n ; 5 ~
      modified = "\x1b" + std::string(entry.form.substr(0, entry.form.size() - 1)) + ";5~";
    } else if (entry.form.size() == 2 && entry.form[1] >= 'A' && entry.form[1] <= 'Z') {
      modified = "\x1b[1;5" + std::string(1, entry.form[1]);  // ESC [ 1 ; 5 X
    } else {
      continue;
    }
    auto ctrl = DosKeyFor(entry.key, modifier::kCtrl);
    EXPECT_EQ(Decode({modified}), std::vector<std::string>{DescribeInput(*ctrl)})
        << "input: " << Printable(modified);
  }
}

}  // namespace
}  // namespace console::terminal
