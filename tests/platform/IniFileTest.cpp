/*
 * Checks the settings file class from the bytes on disk to typed values and back. A test puts raw
 * bytes into a file in its own temporary folder, builds an IniFile on it, reads or writes by
 * section and key, and compares the bytes after Save. Writes stay in memory until Save. Reading is
 * lenient: damaged text still yields its keys, while Problem tells why the file should not be
 * taken as settings. Writing is strict: a name or value that would alter the structure, or a save
 * that fails, throws an Error with its kind, and the old file stays whole.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/Errors.h"
#include "support/MessageLanguage.h"

namespace dotbento {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::path(::testing::TempDir()) / "ini-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // The overloads that take ec report a failure there instead of throwing out of the teardown.
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The stream buffer iterators take every byte as it is, where formatted reading would skip
  // blanks and line ends. A file that cannot be opened gives an empty string.
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Loads bytes from a file, as the program would.
  IniFile Load(const std::string& bytes) {
    // Each call overwrites the same t.ini, so an IniFile from an earlier Load shares its path with
    // the newer bytes.
    Put(File("t.ini"), bytes);
    return IniFile(File("t.ini"));
  }

  fs::path dir_;
};

struct IntRow {
  const char* value;
  std::int32_t want;  // kDef when the default must come back
};
// No row spells this number, so getting it back can only mean that the default was taken.
constexpr std::int32_t kDef = -777;
// GoogleTest finds this overload through the argument's namespace and prints the text instead of
// the raw bytes of the struct.
void PrintTo(const IntRow& row, std::ostream* os) { *os << '"' << row.value << '"'; }

class IniIntegerTest : public IniFileTest, public ::testing::WithParamInterface<IntRow> {};

TEST_P(IniIntegerTest, ParsesHexDecimalOrGivesDefault) {
  const IntRow& row = GetParam();
  IniFile ini = Load("[p]\r\nk=" + std::string(row.value) + "\r\n");
  EXPECT_EQ(ini.ReadInteger("p", "k", kDef), row.want) << '"' << row.value << '"';
}

// Hexadecimal is taken as a 32-bit pattern: 0xFFFFFFFF gives -1 and 0x80000000 gives INT32_MIN,
// while the decimal 2147483648 is out of range and gives the default. At most eight hex digits
// pass, so 0x000000001 with nine is refused though its value would fit. Blanks around the number
// are dropped, and so is one pair of quotes, but not two.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniIntegerTest,
    ::testing::Values(IntRow{"0", 0}, IntRow{"35648", 35648}, IntRow{"-1", -1}, IntRow{"+7", 7},
                      IntRow{"007", 7}, IntRow{"2147483647", 2147483647},
                      IntRow{"-2147483648", INT32_MIN}, IntRow{"  42\t", 42},
                      IntRow{"0x8B40", 35648}, IntRow{"0XfF", 255}, IntRow{"0x0", 0},
                      IntRow{"0x7FFFFFFF", INT32_MAX}, IntRow{"0x80000000", INT32_MIN},
                      IntRow{"0xFFFFFFFF", -1}, IntRow{"0x00FF0000", 16711680},
                      // not an integer: the default
                      IntRow{"", kDef}, IntRow{"12abc", kDef}, IntRow{"abc", kDef},
                      IntRow{"1 2", kDef}, IntRow{"-", kDef}, IntRow{"+", kDef},
                      IntRow{"--1", kDef}, IntRow{"1.5", kDef}, IntRow{"2147483648", kDef},
                      IntRow{"-2147483649", kDef}, IntRow{"99999999999999999999999", kDef},
                      IntRow{"0x", kDef}, IntRow{"0X", kDef}, IntRow{"0xG1", kDef},
                      IntRow{"0x1G", kDef}, IntRow{"0x-1", kDef}, IntRow{"0x100000000", kDef},
                      IntRow{"0x000000001", kDef}, IntRow{"x10", kDef}, IntRow{"0x 1", kDef},
                      // within one pair of quotes, as a hand-edited file may have them
                      IntRow{"\"42\"", 42}, IntRow{"\" -3 \"", -3}, IntRow{"\"0x10\"", 16},
                      IntRow{"\"\"", kDef}, IntRow{"\"4", kDef}, IntRow{"\"\"4\"\"", kDef},
                      IntRow{"\"1 2\"", kDef}));

TEST_F(IniFileTest, BoolIsIntegerNotZero) {
  IniFile ini = Load("[p]\r\none=1\r\nzero=0\r\ntwo=2\r\nneg=-1\r\nhex=0x0\r\nbad=yes\r\n");
  EXPECT_TRUE(ini.ReadBool("p", "one", false));
  EXPECT_FALSE(ini.ReadBool("p", "zero", true));
  EXPECT_TRUE(ini.ReadBool("p", "two", false));
  EXPECT_TRUE(ini.ReadBool("p", "neg", false));
  EXPECT_FALSE(ini.ReadBool("p", "hex", true));
  // The text yes is no integer, so the default comes back; asking with both defaults tells this
  // apart from a fixed answer.
  EXPECT_TRUE(ini.ReadBool("p", "bad", true));
  EXPECT_FALSE(ini.ReadBool("p", "bad", false));
  EXPECT_TRUE(ini.ReadBool("p", "missing", true));
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesDefault) {
  // A file that does not exist is no error to the constructor: it acts as a document without
  // sections.
  IniFile none(File("absent.ini"));
  EXPECT_FALSE(none.SectionExists("property"));
  EXPECT_EQ(none.ReadString("property", "k", "font.fnt"), "font.fnt");
  EXPECT_EQ(none.ReadInteger("property", "k", 6), 6);

  IniFile ini = Load("[property]\r\nempty=\r\nnovalue\r\n[bare]\r\n");
  EXPECT_TRUE(ini.SectionExists("bare"));
  EXPECT_EQ(ini.ReadString("other", "empty", "d"), "d");
  // A line without '=' is no key, so the default comes back. The line empty= is a key whose value
  // is the empty string, which ReadString returns but ReadInteger cannot parse.
  EXPECT_EQ(ini.ReadString("property", "novalue", "d"), "d");
  EXPECT_EQ(ini.ReadString("property", "empty", "d"), "");  // present, just empty
  EXPECT_EQ(ini.ReadInteger("property", "empty", 9), 9);
}

TEST_F(IniFileTest, DirectoryOrFifoReadsAsEmpty) {
  fs::create_directory(File("dir.ini"));
  ASSERT_EQ(::mkfifo(File("fifo.ini").c_str(), 0600), 0);
  EXPECT_FALSE(IniFile(File("dir.ini")).SectionExists(""));
  // Nobody writes to this FIFO, so a blocking open would never return; the test ending at all is
  // part of what it checks.
  EXPECT_EQ(IniFile(File("fifo.ini")).ReadInteger("a", "b", 3), 3);
  // Neither is a settings file to take, and each says why.
  for (const char* name : {"dir.ini", "fifo.ini"}) {
    const IniFile ini(File(name));
    ASSERT_TRUE(ini.Problem()) << name;
    EXPECT_EQ(ini.Problem()->Kind(), ErrorKind::kNotRegular) << name;
    EXPECT_EQ(ini.Problem()->Path(), File(name));
  }
}

TEST_F(IniFileTest, NamesMatchIgnoringCaseAndBlanks) {
  IniFile ini = Load("  [ Property ]  \r\n\tWakuColor \t= 0xFF \r\n[Form1]\r\nLeft=1\r\n");
  EXPECT_TRUE(ini.SectionExists("PROPERTY"));
  EXPECT_TRUE(ini.SectionExists(" property\t"));
  EXPECT_EQ(ini.ReadInteger("property", "WAKUCOLOR", 0), 255);
  EXPECT_EQ(ini.ReadString("pRoPeRtY", " wakucolor ", ""), "0xFF");
  EXPECT_EQ(ini.ReadInteger("FORM1", "left", 0), 1);

  ini.WriteInteger("form1", "LEFT", 2);  // updates in place, file's spelling kept
  ini.WriteInteger("PROPERTY", "wakucolor", 3);
  ini.Save();
  // Only the lines written to are rebuilt: the key line loses its blanks around name and value,
  // while the section header keeps its own, byte for byte.
  EXPECT_EQ(Get(ini.Path()), "  [ Property ]  \r\nWakuColor=3\r\n[Form1]\r\nLeft=2\r\n");
}

TEST_F(IniFileTest, WritesKeepOrderAndAppendAtSectionAndFileEnd) {
  // LF, lone CR and CR LF line ends; text before the first section; a
  // non-key line between keys; a blank line after the last key.
  IniFile ini = Load("; top\nstray=1\n[a]\nx=1\nnoise\ny=2\n\n[b]\rz=3\r\n[empty]");
  ini.WriteString("a", "y", "20");
  // A new key goes after the last key of its section, here y, and before the blank line that
  // follows, so the gap between sections stays. The later write to new finds that line and changes
  // it instead of adding a second one.
  ini.WriteString("a", "new", "n");
  // Section c does not exist yet and is made at the end of the file; the writes to b and empty
  // that follow still land in their own sections.
  ini.WriteInteger("c", "k", -5);
  ini.WriteInteger("b", "z", 30);
  ini.WriteBool("b", "w", true);
  ini.WriteBool("c", "f", false);
  ini.WriteString("empty", "e", "path with spaces");
  ini.WriteString("a", "new", "m");
  ini.Save();
  // All line ends come out as CR LF, whatever they were, and the last line, which had none, gets
  // one.
  EXPECT_EQ(Get(ini.Path()),
            "; top\r\nstray=1\r\n"
            "[a]\r\nx=1\r\nnoise\r\ny=20\r\nnew=m\r\n\r\n"
            "[b]\r\nz=30\r\nw=1\r\n"
            "[empty]\r\ne=path with spaces\r\n"
            "[c]\r\nk=-5\r\nf=0\r\n");
  EXPECT_EQ(ini.ReadString("", "stray", "d"), "d");  // before any section: not a key

  IniFile again(ini.Path());
  EXPECT_EQ(again.ReadInteger("c", "k", 0), -5);
  EXPECT_EQ(again.ReadString("a", "new", ""), "m");
}

TEST_F(IniFileTest, SaveCreatesMissingFileInExistingDirectory) {
  IniFile ini(File("new.ini"));
  ini.WriteString("ank_list", "count", "0");
  ini.WriteString("property", "oLastOpenFontFile", "#/fonts/a.fnt");
  // Save creates the file, with sections and keys in the order they were first written.
  ini.Save();
  EXPECT_EQ(Get(File("new.ini")),
            "[ank_list]\r\ncount=0\r\n[property]\r\noLastOpenFontFile=#/fonts/a.fnt\r\n");
}

TEST_F(IniFileTest, FirstOfDuplicateSectionsAndKeysCounts) {
  // [S] is the same name as [s] when case is ignored, and a lookup stops at the first match. So
  // only, which stands in the second section, reads as missing, and writing it adds a key to the
  // first section, where a later read will find it.
  IniFile ini = Load("[s]\r\nk=first\r\nk=again\r\n[t]\r\n[S]\r\nk=second\r\nonly=2\r\n");
  EXPECT_EQ(ini.ReadString("s", "k", ""), "first");
  EXPECT_EQ(ini.ReadString("s", "only", "none"), "none");
  ini.WriteString("s", "k", "1");
  ini.WriteString("s", "only", "3");
  ini.Save();
  EXPECT_EQ(Get(ini.Path()),
            "[s]\r\nk=1\r\nk=again\r\nonly=3\r\n[t]\r\n[S]\r\nk=second\r\nonly=2\r\n");
}

TEST_F(IniFileTest, StringIsCutAt2047BytesAndAtNul) {
  const std::string exact(2047, 'a');
  const std::string longer = std::string(2047, 'b') + "tail";
  // The s suffix makes a std::string with its full length; as a plain C string the literal would
  // end at the NUL after ab.
  IniFile ini = Load("[p]\r\nexact=" + exact + "\r\nlong=" + longer + "\r\nnul=ab\0cd\r\n"s);
  EXPECT_EQ(ini.ReadString("p", "exact", ""), exact);
  // One value ends exactly at the limit and stays whole, the other loses its tail.
  EXPECT_EQ(ini.ReadString("p", "long", ""), std::string(2047, 'b'));
  EXPECT_EQ(ini.ReadString("p", "nul", ""), "ab");
  ini.Save();  // the document itself keeps every byte
  EXPECT_NE(Get(ini.Path()).find("long=" + longer + "\r\n"), std::string::npos);
}

TEST_F(IniFileTest, DamagedFileKeepsReadableKeysAndEveryByte) {
  // Holds each byte value but the two line ends, so it forms one line. As it contains '=', it
  // counts as a key line.
  std::string binary;
  for (int c = 0; c < 256; ++c)
    if (c != '\r' && c != '\n') binary += static_cast<char>(c);
  std::string no_key = binary;  // garbage after the last key stays after it
  // Without its '=' this line is no key. Left in, it would make the line the last key of [p], and
  // the key added below would go after it instead of before.
  no_key.erase(no_key.find('='), 1);
  const std::string huge(512 * 1024, 'x');  // a long line, within the file cap
  const std::string body = "\0\0\0\r\n[p]\r\nbefore=1\r\n"s + binary + "\r\n" + huge +
                           "\r\nnovalue\r\n=noname\r\n[broken\r\nafter=0x10\r\n" + no_key;
  IniFile ini = Load(body);
  ASSERT_TRUE(ini.Problem());  // read all the same, but no file to take as settings
  EXPECT_EQ(ini.Problem()->Kind(), ErrorKind::kNotText);
  // The body begins with NUL bytes, so the offending offset is 0.
  EXPECT_EQ(ini.Problem()->Size(), 0);
  EXPECT_EQ(ini.ReadInteger("p", "before", 0), 1);
  EXPECT_EQ(ini.ReadInteger("p", "after", 0), 16);
  // A line that starts with '=' has an empty key name and can be read by it.
  EXPECT_EQ(ini.ReadString("p", "", "d"), "noname");
  // Without the closing bracket the line is no header, so after=0x10 below it still belongs to
  // [p].
  EXPECT_FALSE(ini.SectionExists("broken"));

  ini.WriteInteger("p", "added", 5);
  ini.Save();
  EXPECT_EQ(Get(ini.Path()), "\0\0\0\r\n[p]\r\nbefore=1\r\n"s + binary + "\r\n" + huge +
                                 "\r\nnovalue\r\n=noname\r\n[broken\r\nafter=0x10\r\nadded=5\r\n" +
                                 no_key + "\r\n");
}

// What makes a file no settings file, with where it shows: the reader's
// caller renames such a file aside instead of saving over it.
TEST_F(IniFileTest, TellsWhyAFileIsNoSettingsFile) {
  constexpr std::int64_t kCap = IniFile::kMaxFileBytes;
  // These ten bytes are the base of the offsets in the rows: with v=a and a NUL behind them the
  // NUL is at 10 + 3 = 13, and in the key k\x01 the control byte is at 10 + 1 = 11.
  const std::string line = "[p]\r\nk=1\r\n";
  struct Row {
    const char* what;
    std::string bytes;
    std::optional<ErrorKind> kind;  // none: a sound settings file
    std::int64_t offset = 0;        // kNotText: where
  };
  // The place of a control character decides. In a value it is accepted, NUL excepted; in a key,
  // in a section name or on a line without '=' it makes the file no text. High bytes in a value
  // and tabs around a key do no harm. The cap is inclusive: a file of exactly kCap bytes is sound
  // and one byte more is refused.
  const Row rows[] = {
      {"plain, with a control character and high bytes in a value",
       line + "0=#/f/\x01\xFF\x1B.fnt\r\n\tkey\t=\t1\r\n", std::nullopt},
      {"a NUL in a value", line + "v=a\0b\r\n"s, ErrorKind::kNotText, 13},
      {"a control character in a key", line + "k\x01=1\r\n", ErrorKind::kNotText, 11},
      {"a control character on a line of its own", line + "\x1B[0m\r\n", ErrorKind::kNotText, 10},
      // DEL is no control character here; 0x02 is.
      {"a control character in a section name", "[p\x7F]\r\n[\x02]\r\n", ErrorKind::kNotText, 7},
      {"exactly the cap", line + std::string(kCap - line.size(), 'x'), std::nullopt},
      {"one byte past the cap", line + std::string(kCap - line.size() + 1, 'x'),
       ErrorKind::kTooLarge},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const IniFile ini = Load(row.bytes);
    // Has to be an ASSERT: past this line Problem() is dereferenced whenever the row names a kind.
    ASSERT_EQ(ini.Problem().has_value(), row.kind.has_value());
    if (!row.kind) {
      EXPECT_EQ(ini.ReadInteger("p", "k", 0), 1);
      continue;
    }
    EXPECT_EQ(ini.Problem()->Kind(), *row.kind);
    EXPECT_EQ(ini.Problem()->Path(), ini.Path());
    if (*row.kind == ErrorKind::kNotText) {
      EXPECT_EQ(ini.Problem()->Size(), row.offset);
    } else {
      EXPECT_FALSE(ini.SectionExists("p"));  // past the cap nothing is read at all
    }
  }
  // A missing file is no problem to report, unlike one that exists and cannot be read.
  EXPECT_FALSE(IniFile(File("absent.ini")).Problem());

  // A read that fails at its first byte: the process's own memory at address 0.
  fs::create_symlink("/proc/self/mem", File("io.ini"));
  // The link leads to what the system shows as a regular file, so the type check passes and only
  // the read itself fails.
  const IniFile failing(File("io.ini"));
  ASSERT_TRUE(failing.Problem());
  EXPECT_EQ(failing.Problem()->Kind(), ErrorKind::kCannotRead);
  EXPECT_EQ(failing.Problem()->SysErrno(), EIO);
}

TEST_F(IniFileTest, AByteOrderMarkIsSkippedAndKept) {
  IniFile ini = Load("\xEF\xBB\xBF[property]\r\nfont_gapx=1\r\n");
  EXPECT_FALSE(ini.Problem());
  EXPECT_EQ(ini.ReadInteger("property", "font_gapx", 0), 1);
  // If the mark were taken as part of the first line, that line would not begin with '[' and the
  // key would belong to no section.
  EXPECT_EQ(ini.KeyNames("property"), std::vector<std::string>{"font_gapx"});
  ini.WriteInteger("property", "font_gapy", 2);
  ini.Save();
  EXPECT_EQ(Get(ini.Path()), "\xEF\xBB\xBF[property]\r\nfont_gapx=1\r\nfont_gapy=2\r\n");
  // Only at the start: elsewhere the bytes belong to the line.
  EXPECT_FALSE(Load("[a]\r\n\xEF\xBB\xBF[b]\r\n").SectionExists("b"));
}

// The next start would refuse a file past the cap, so it is never written.
TEST_F(IniFileTest, ADocumentPastTheCapIsNotSaved) {
  const std::string path = File("s.ini");
  Put(path, "[p]\r\nk=old\r\n");
  IniFile ini(path);
  // Each turn adds a value of 2000 bytes, and the key last, which ends the loop, is written only
  // once i * 2000 is above the cap. Values 0 to i are in by then, so the document is past the cap
  // for certain.
  for (int i = 0; ini.ReadString("p", "last", "").empty(); ++i) {
    ini.WriteString("p", std::to_string(i), std::string(2000, 'v'));
    if (i * 2000 > IniFile::kMaxFileBytes) ini.WriteString("p", "last", "1");
  }
  try {
    ini.Save();
    ADD_FAILURE() << "saved";
  } catch (const Error& e) {
    // With position 0, rfind can match only at the start of the text, so a result of 0 means that
    // the message begins with it.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot write " + path + "\n", 0), 0u) << e.what();
    EXPECT_EQ(e.Kind(), ErrorKind::kTooLarge);
    EXPECT_EQ(e.Path(), path);
    EXPECT_GT(e.Size(), IniFile::kMaxFileBytes);
  }
  EXPECT_EQ(Get(path), "[p]\r\nk=old\r\n");
  // The one entry is s.ini, so no helper file was left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, ManyKeysInOneSectionRoundTrip) {
  IniFile ini(File("list.ini"));
  constexpr int kCount = 10000;
  ini.WriteInteger("kanji_list", "count", kCount);
  for (int i = 0; i < kCount; ++i)
    ini.WriteString("kanji_list", std::to_string(i), "#/f/" + std::to_string(i) + ".fnt");
  ini.Save();
  IniFile back(ini.Path());
  for (int i = 0; i < kCount; ++i)
    ASSERT_EQ(back.ReadString("kanji_list", std::to_string(i), ""),
              "#/f/" + std::to_string(i) + ".fnt");
  const std::string saved = Get(ini.Path());
  // The last line, 9999=#/f/9999.fnt with its CR LF, is 19 bytes long, so this demands that it
  // closes the file: keys keep the order of writing.
  EXPECT_EQ(saved.rfind("9999=#/f/9999.fnt\r\n"), saved.size() - 19);
}

struct BadWrite {
  // Ends up in the name of the test, so it may hold only letters, digits and underscores.
  const char* name;
  std::string section, key, value;
};
void PrintTo(const BadWrite& row, std::ostream* os) { *os << row.name; }

class IniInjectionTest : public IniFileTest, public ::testing::WithParamInterface<BadWrite> {};

TEST_P(IniInjectionTest, RefusesWhatWouldChangeTheStructure) {
  const BadWrite& row = GetParam();
  const std::string before = "[p]\r\nk=v\r\n";
  IniFile ini = Load(before);
  const std::pair<Language, std::string> said[] = {
      {Language::kEnglish, "Cannot write " + ini.Path() + "\n"},
      {Language::kJapanese, ini.Path() + " に書き込めません\n"}};
  // The same refused write runs once in each language. The first line of the message is fixed
  // here; the reason after it must be present, but its wording is left open.
  for (const auto& [language, start] : said) {
    test::ScopedMessageLanguage in(language);
    try {
      ini.WriteString(row.section, row.key, row.value);
      FAIL() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(start, 0), 0u) << e.what();
      EXPECT_GT(std::string(e.what()).size(), start.size()) << "no reason given";
      EXPECT_EQ(e.Kind(), ErrorKind::kBadName);
    }
  }
  // A refusal must come before the document in memory is touched: saving now has to give back the
  // bytes that were loaded.
  ini.Save();
  EXPECT_EQ(Get(ini.Path()), before);
}

// Each row would read back as something else. The key [x with the value ] would make the line
// [x=], which has the form of a section header; the key a=b with the value 1 would come back as
// key a with the value b=1; a line end would start a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniInjectionTest,
    ::testing::Values(
        BadWrite{"ValueLf", "p", "k", "1\n[evil]"}, BadWrite{"ValueCr", "p", "k", "1\rx=2"},
        BadWrite{"ValueCrLf", "p", "new", "1\r\n"}, BadWrite{"ValueNul", "p", "k", "a\0b"s},
        BadWrite{"KeyLf", "p", "a\nb", "1"}, BadWrite{"KeyNul", "p", "a\0"s, "1"},
        BadWrite{"KeyEquals", "p", "a=b", "1"}, BadWrite{"KeyOpensSection", "p", " [x]", "1"},
        BadWrite{"KeyOpensSectionWithValue", "p", "[x", "]"},
        BadWrite{"SectionBracket", "a]b", "k", "1"}, BadWrite{"SectionLf", "p\n[q", "k", "1"},
        BadWrite{"SectionCr", "new\r", "k", "1"}, BadWrite{"SectionNul", "p\0"s, "k", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, KeyNamesOfTheFirstSectionInFileOrder) {
  IniFile ini = Load("[L]\r\ncount=2\r\n 1 = b\r\nno key\r\n0=a\r\n[l]\r\n9=z\r\n");
  // Names come trimmed and in file order, not sorted. The line without '=' is passed over, and key
  // 9 is left out because it stands in a second section of the same name.
  EXPECT_EQ(ini.KeyNames("l"), (std::vector<std::string>{"count", "1", "0"}));
  EXPECT_TRUE(ini.KeyNames("none").empty());
}

TEST_F(IniFileTest, HarmlessOddNamesRoundTrip) {
  IniFile ini(File("odd.ini"));
  // These characters are harmless where they stand: a key ends at the first '=', so the value v=w]
  // stays whole, and only a line that begins with '[' can be a header. The header [[c] loses one
  // bracket at each end and gives [c again.
  ini.WriteString("a=b", "x]", "v=w]");
  ini.WriteString("[c", "k;", "[d]");
  ini.Save();
  EXPECT_EQ(Get(ini.Path()), "[a=b]\r\nx]=v=w]\r\n[[c]\r\nk;=[d]\r\n");
  IniFile back(ini.Path());
  EXPECT_EQ(back.ReadString("a=b", "x]", ""), "v=w]");
  EXPECT_EQ(back.ReadString("[c", "k;", ""), "[d]");
}

// Paths may begin or end with spaces: such values are written quoted, and
// one pair of surrounding quotes is never part of a value read.
TEST_F(IniFileTest, ValuesWithOuterSpacesOrQuotesRoundTrip) {
  IniFile ini(File("quotes.ini"));
  // A value with a blank or tab at either end is quoted, or reading would trim it. A value already
  // in quotes gets a second pair, since reading takes one pair off. A single quote character is no
  // pair and goes out bare, as do quotes inside the text.
  const std::string values[] = {"/fonts/a.fnt\t", " lead.fnt", "   ", "\"q\"", "\"", "a \"b\" c"};
  for (std::size_t i = 0; i < std::size(values); ++i)
    ini.WriteString("p", std::to_string(i), values[i]);
  ini.Save();
  EXPECT_EQ(Get(ini.Path()),
            "[p]\r\n0=\"/fonts/a.fnt\t\"\r\n1=\" lead.fnt\"\r\n2=\"   \"\r\n3=\"\"q\"\"\r\n"
            "4=\"\r\n5=a \"b\" c\r\n");
  IniFile back(ini.Path());
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(back.ReadString("p", std::to_string(i), "?"), values[i]) << i;
  // Blanks outside the quotes are trimmed first, then the pair is taken off, so the blanks inside
  // survive.
  EXPECT_EQ(Load("[p]\r\nk = \" x \" \r\n").ReadString("p", "k", ""), " x ");
}

TEST_F(IniFileTest, FailedSaveNamesPathAndLeavesNoTrace) {
  Put(File("plain"), "x");
  // plain is a file, so a path that goes through it fails with ENOTDIR; nodir does not exist,
  // which gives ENOENT. Save makes no folders.
  const std::pair<std::string, int> rows[] = {{File("plain/settings.ini"), ENOTDIR},
                                              {File("nodir/settings.ini"), ENOENT}};
  for (const auto& [path, err] : rows) {
    IniFile ini(path);
    ini.WriteInteger("p", "k", 1);
    const std::pair<Language, std::string> said[] = {
        {Language::kEnglish, "Cannot write " + path + "\n" + std::strerror(err)},
        {Language::kJapanese, path + " に書き込めません\n" + SystemReason(err)}};
    // Save runs twice on the same object, so a failed save must leave it fit for another try with
    // the same outcome.
    for (const auto& [language, message] : said) {
      test::ScopedMessageLanguage in(language);
      try {
        ini.Save();
        ADD_FAILURE() << "saved " << path;
      } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), message);
        EXPECT_EQ(e.Kind(), ErrorKind::kCannotWrite);
        EXPECT_EQ(e.Path(), path);
        EXPECT_EQ(e.SysErrno(), err);
      }
    }
  }
  EXPECT_EQ(Get(File("plain")), "x");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A save that fails must not have touched the old file: the new text is
// never written into it in place. A file-size limit makes the write fail,
// root or not, as a full disk would.
TEST_F(IniFileTest, FailedSaveLeavesOldFileWhole) {
  const std::string old = "[p]\r\nk=old\r\n";
  const std::string path = File("settings.ini");
  Put(path, old);
  IniFile ini(path);
  ini.WriteString("p", "k", std::string(4096, 'n'));
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored the write fails with EFBIG, which Save can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges. A document of
  // more than 4096 bytes cannot fit in 100.
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  try {
    ini.Save();
    ADD_FAILURE() << "saved past the size limit";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot write " + path, 0), 0u) << e.what();
    EXPECT_EQ(e.Kind(), ErrorKind::kCannotWrite);
    EXPECT_EQ(e.SysErrno(), EFBIG);
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Limit and handler belong to the whole process and would affect later tests. The limit goes
  // back first, so that no write can raise the signal once the old handler is in place.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(Get(path), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, FailedSaveInReadOnlyDirectoryLeavesOldFileWhole) {
  const std::string old = "[p]\r\nk=old\r\n";
  fs::create_directory(File("ro"));
  Put(File("ro/s.ini"), old);
  IniFile ini(File("ro/s.ini"));
  ini.WriteString("p", "k", "new");
  // Without write permission on the folder no entry can be created or renamed in it, while its
  // owner could still write to s.ini itself; a save in place would succeed and show up here.
  ASSERT_EQ(::chmod(File("ro").c_str(), 0555), 0);
  // Root writes anywhere: then the save runs in a child that gave up root.
  const bool root = ::geteuid() == 0;
  if (root) {
    // mkdtemp makes the folder with mode 0700, so a child under another user could not even reach
    // ro and would get EACCES for the wrong reason.
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  }
  // When the test is not run by root there is no fork: pid 0 sends the test process itself through
  // the child's branch.
  const pid_t pid = root ? ::fork() : 0;
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The outcome must fit an exit status: 0 is the expected refusal, 1 a save that went through,
    // 2 another error, 3 that root could not be given up.
    int result = 0;
    // The group has to change first, as after setuid the process no longer has the right to do it.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) result = 3;
    try {
      if (result == 0) ini.Save();
      result = result ? result : 1;
    } catch (const Error& e) {
      result = e.Kind() == ErrorKind::kCannotWrite && e.SysErrno() == EACCES ? 0 : 2;
    }
    // Ends the child at once; returning would let it carry on with the remaining tests as a second
    // copy. A failed EXPECT in the child would not reach the parent, so the verdict travels as the
    // exit status.
    if (root) ::_exit(result);
    EXPECT_EQ(result, 0);
  } else {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(Get(File("ro/s.ini")), old);
}

}  // namespace
}  // namespace dotbento
