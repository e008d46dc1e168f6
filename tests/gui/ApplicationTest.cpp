// Failures that escape a handler are shown and the program runs on.
#include "platform/Errors.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Lets exceptions out of an event handler on purpose and checks that the application turns them
// into error dialogs. Thrower counts the User events it gets: the first throws a FileOpenError,
// the second a plain int, and the third is handled normally.
class Thrower : public QObject {
 public:
  int handled = 0;
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    ++handled;
    if (handled == 1) throw FileOpenError("/x/\xe6\xbc\xa2.fnt");
    if (handled == 2) throw 42;
    return true;
  }
};

TEST(Application, NotifyShowsWhatEscapesAnEventAndTheNextEventIsHandled) {
  gAppDialogs->messages.clear();
  Thrower t;
  QEvent e(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&t, &e));
  ASSERT_EQ(gAppDialogs->messages.size(), 1u);
  EXPECT_EQ(gAppDialogs->messages[0].title, u"Dotbento"_s);
  EXPECT_EQ(gAppDialogs->messages[0].text, u"ファイル /x/漢.fnt を開けません"_s);
  EXPECT_EQ(gAppDialogs->messages[0].kind, MessageKind::Error);

  // Both events wait in the queue for one processEvents call, so the int thrown by the first must
  // not keep the second from being delivered.
  QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  EXPECT_EQ(t.handled, 3);
  ASSERT_EQ(gAppDialogs->messages.size(), 2u);  // something not derived from std::exception
}

}  // namespace
}  // namespace dotbento::test
