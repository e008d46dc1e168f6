// Every window text has its English: lupdate, run over the window's sources
// into a copy of the translation file, leaves no text without one, and each
// English keeps its source's placeholders and its keyboard accelerator.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <filesystem>
#include <set>

#include "support/Process.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// ReadTs turns each message that lupdate left in the file into one of these, and the test judges
// them one by one. A message passes only when it is finished, has at least one form and no empty
// one, and each form agrees with the source text.
struct Message {
  QString context, source;
  bool unfinished = false;
  QStringList forms;  // one, or one for each plural form
};

// Walks the XML by start elements alone. A context's name stays in force for the messages after
// it, and each later element fills the message pushed last.
std::vector<Message> ReadTs(const std::string& path) {
  QFile file(QString::fromStdString(path));
  // A fatal assertion needs a function returning void, so a failed open is only recorded here and
  // the reading goes on.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  std::vector<Message> messages;
  QString context;
  bool numerus = false;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == "name"_L1) {
      context = xml.readElementText();
    } else if (name == "message"_L1) {
      numerus = xml.attributes().value("numerus"_L1) == "yes"_L1;
      messages.push_back({context, {}, false, {}});
    } else if (name == "source"_L1) {
      messages.back().source = xml.readElementText();
    } else if (name == "translation"_L1) {
      const auto type = xml.attributes().value("type"_L1);
      if (type == "vanished"_L1 || type == "obsolete"_L1) {
        // A text no longer in the sources needs no English. Skipping the whole element matters
        // too: its numerusform children would otherwise be added to the message before.
        messages.pop_back();
        xml.skipCurrentElement();
        continue;
      }
      messages.back().unfinished = type == "unfinished"_L1;
      // With plural forms the element holds child elements, on which readElementText would raise
      // an error; their texts come in through the numerusform branch.
      if (!numerus) messages.back().forms << xml.readElementText();
    } else if (name == "numerusform"_L1) {
      messages.back().forms << xml.readElementText();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return messages;
}

// A set, so order and repetition do not count: "%1 / %2" agrees with "%2: %1", while "%L1" and
// "%1" differ.
std::set<QString> Placeholders(const QString& text) {
  static const QRegularExpression marker(u"%(n|L?[1-9][0-9]*)"_s);
  std::set<QString> found;
  for (const auto& m : marker.globalMatch(text)) found.insert(m.captured());
  return found;
}

// An ampersand before a space, as in "A & B", marks no accelerator.
bool HasAccelerator(const QString& text) {
  static const QRegularExpression amp(u"&[^&\\s]"_s);
  return text.contains(amp);
}

TEST(Translations, EveryWindowTextHasItsEnglish) {
  const std::string sources = DOTBENTO_SOURCE_DIR;
  TempDir dir;
  const std::string ts = dir / "dotbento_en.ts";
  // lupdate rewrites the file it is given, so it gets a copy and the source tree stays as it is.
  std::filesystem::copy_file(sources + "/window/translations/dotbento_en.ts", ts);
  const RunResult r =
      RunShell("cd " + ShellQuote(sources) + " && " + DOTBENTO_LUPDATE + " " +
               DOTBENTO_LUPDATE_OPTIONS + " " + DOTBENTO_WINDOW_DIRS + " -ts " + ShellQuote(ts));
  ASSERT_EQ(r.status, 0) << r.err;

  const std::vector<Message> messages = ReadTs(ts);
  // Without this, a file that yields no messages would pass as one without faults.
  EXPECT_FALSE(messages.empty());
  std::string faults;
  for (const Message& m : messages) {
    QString fault;
    const bool empty =
        m.forms.isEmpty() ||
        std::any_of(m.forms.begin(), m.forms.end(), [](const QString& f) { return f.isEmpty(); });
    if (m.unfinished || empty) {
      fault = u"no English"_s;
    } else {
      // Each plural form must hold all the placeholders, so "1 byte" for a source with %n is a
      // fault. The accelerator is asked for one way only, and its letter may differ.
      for (const QString& f : m.forms) {
        if (Placeholders(f) != Placeholders(m.source))
          fault = u"placeholders differ in \"%1\""_s.arg(f);
        else if (HasAccelerator(m.source) && !HasAccelerator(f))
          fault = u"no accelerator in \"%1\""_s.arg(f);
      }
    }
    if (!fault.isEmpty())
      faults += (m.context + u' ' + m.source + u": "_s + fault).toStdString() + "\n";
  }
  // The faults are gathered into one string so that a single run lists every text still to be
  // mended.
  EXPECT_EQ(faults, "")
      << "Write the English of each text in window/translations/dotbento_en.ts "
         "(`cmake --build build --target update_translations` adds new texts to it).";
}

}  // namespace
}  // namespace dotbento::test
