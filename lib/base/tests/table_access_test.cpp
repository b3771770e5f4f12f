// LNETUSE's failures and messages, the lock helpers' retries (with a tick counter that advances
// as it is read, and a second handle on the table holding the locks).
#include "base/table_access.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/error_policy.h"
#include "base/lock_question.h"
#include "base/testing/base_test.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"

namespace base {
namespace {

using testing::BaseTest;
using testing::SteppingTicks;

// Answers the lock question as scripted (true: stop trying), counting the questions.
class ScriptedQuestion final : public LockQuestion {
 public:
  explicit ScriptedQuestion(std::vector<bool> answers) : answers_(std::move(answers)) {}
  bool StopTrying(const std::vector<std::string>& lines) override {
    asked_lines_ = lines;
    // Once the script runs out the answer is to stop, so a loop that asks too often ends with a
    // wrong count instead of hanging the test.
    const bool stop = asked_ < answers_.size() ? answers_[asked_] : true;
    ++asked_;
    // asked_ has already been raised, so release_after_ counts questions from 1 and its default 0
    // matches none. The lock is let go before the answer returns, which leaves it free for the
    // very next try.
    if (!stop && release_after_ == asked_ && release_) release_();
    return stop;
  }
  size_t asked_ = 0;
  size_t release_after_ = 0;
  std::function<void()> release_;
  std::vector<std::string> asked_lines_;

 private:
  std::vector<bool> answers_;
};

class TableAccessTest : public BaseTest {
 protected:
  // Three rows leave separate records to lock, and make the first appended one number 4.
  TableAccessTest() : table_(folder_ / "CLIENTES.dbf") {
    MakeTable(table_, {{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 20}}, 3);
  }
  // A second handle on the table, as another user would hold it.
  std::unique_ptr<xb::DbfTable> OtherUser() {
    auto other = xb::DbfTable::Open(table_, {.shared = true});
    // EXPECT is used because ASSERT returns without a value, which a function that returns a
    // pointer does not allow.
    EXPECT_TRUE(other);
    return other;
  }
  std::string table_;
};

TEST_F(TableAccessTest, OpensSharedUnderTheAlias) {
  EXPECT_TRUE(LNETUSE(table_, {.alias = "Cli"}));
  EXPECT_EQ(xb::Areas().AliasOf(), "CLI");
  EXPECT_TRUE(xb::Areas().Current().table()->shared());
  // The table is opened a second time while the first area still holds it, which works because
  // both are shared.
  EXPECT_TRUE(LNETUSE(folder_ / "clientes", {.alias = "Cli2"})) << "extension optional";
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(TableAccessTest, OpenFailuresShowOneMessageByCode) {
  struct Case {
    std::string file;
    bool exclusive_held;
    kit::BoxKind kind;
    std::string title;
    std::string text;
  };
  const std::string missing_folder = folder_ / "NoHay\\Clientes.dbf";
  // A table whose memo file is missing: the message names the memo file.
  const std::string memos = folder_ / "Memos.dbf";
  ASSERT_TRUE(xb::DbfTable::Create(memos, {{"MNOTAS", 'M', 10, 0}}));
  // Creating a table with a memo field also makes its memo file; erasing that leaves a DBF that is
  // found but cannot be opened whole.
  ASSERT_TRUE(xb::EraseFile(folder_ / "Memos.fpt"));
  const Case cases[] = {
      {memos, false, kit::BoxKind::Stop, "Atención",
       "No se ha encontrado el fichero que se intentaba abrir :Memos.fpt.\n\rCompruebe que "
       "este fichero exista en el directorio :\n\r" +
           folder_.Folder()},
      {folder_ / "ARTICULO.DBF", false, kit::BoxKind::Stop, "Atención",
       "No se ha encontrado el fichero que se intentaba abrir :Articulo.dbf.\n\rCompruebe que "
       "este fichero exista en el directorio :\n\r" +
           folder_.Folder()},
      {missing_folder, false, kit::BoxKind::Stop, "Atención",
       "El directorio :" + folder_.Folder() +
           "NoHay\\ no existe o no es accesible.\n\r"
           "Compruebe los directorios de la aplicación"},
      {table_, true, kit::BoxKind::Alert, "Acceso denegado",
       "Es necesario tener acceso exclusivo al fichero Clientes.dbf. Revise los procesos "
       "abiertos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A recorder for each case, laid over the fixture's own, makes the count of one box apply to
    // that case alone.
    kit::testing::RecordingBoxes boxes;
    kit::ScopedOverride<kit::MessageBoxes> recording(boxes);
    std::unique_ptr<xb::DbfTable> holder;
    // The exclusive handle lives until the end of this pass, so it blocks the open below and is
    // gone before the next case.
    if (c.exclusive_held) holder = xb::DbfTable::Open(table_, {.shared = false});
    EXPECT_FALSE(LNETUSE(c.file, {.seconds = 3}));
    // The code is back to 0 after the failure, so it cannot be used afterwards to learn why the
    // open failed.
    EXPECT_EQ(NERRORCODE(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].kind, c.kind);
    EXPECT_EQ(boxes.shown()[0].title, c.title);
    EXPECT_EQ(boxes.shown()[0].text, c.text);
  }
}

// The policy's handler with the failure's code replaced, as the platform would report it.
class CodeRewriter {
 public:
  // The handler captures this, so the object must stay where it is for as long as the handler is
  // installed; the destructor puts the previous one back.
  explicit CodeRewriter(int code) {
    previous_ = xb::SetErrorHandler([this, code](xb::Error& error) {
      ++opens_;
      // Code 4 is passed on to the real ERRORDIALOG, which shows its message. Other codes skip it:
      // the branch below sets the network error and the code itself and makes the failed open
      // answer false.
      if (code == 4) {
        error.os_code = 4;
        return ERRORDIALOG(error);
      }
      xb::SetNetErr(true);  // a failure whose code the messages do not know
      NERRORCODE(code);
      return xb::ErrorAnswer::Substitute(false);
    });
  }
  ~CodeRewriter() { xb::SetErrorHandler(previous_); }
  int opens() const { return opens_; }

 private:
  int opens_ = 0;
  xb::ErrorHandler previous_;
};

TEST_F(TableAccessTest, TooManyFilesMessage) {
  CodeRewriter too_many(4);
  // The file does not exist, so the open really fails and the handler runs; only the reported code
  // is changed.
  EXPECT_FALSE(LNETUSE(folder_ / "Otro.dbf"));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "Ha superado el máximo número de ficheros abiertos.\n\rDebe cerrar algún proceso "
            "activo\n\r o reconfigurar el parámetro FILES del CONFIG.SYS");
  // A failure with a known message is not tried again.
  EXPECT_EQ(too_many.opens(), 1);
}

TEST_F(TableAccessTest, UnknownFailureCodesRetryOneSecondApartAtMostTenTimes) {
  struct Case {
    double seconds;
    int tries;
  };
  // The seconds give the number of tries, up to ten: 3 gives 3 and 12 gives 10. Zero does not mean
  // without end here, it also gives 10.
  for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 10}, Case{12, 10}}) {
    SteppingTicks ticks;
    CodeRewriter unknown(99);
    EXPECT_FALSE(LNETUSE(folder_ / "Otro.dbf", {.seconds = c.seconds}));
    EXPECT_EQ(unknown.opens(), c.tries) << c.seconds;
    // A second is waited after the last failure too: three tries take at least 3000 ms, and less
    // than 3150.
    EXPECT_GE(ticks.Elapsed(), static_cast<uint32_t>(c.tries) * 1000u);
    EXPECT_LT(ticks.Elapsed(), static_cast<uint32_t>(c.tries) * 1050u);  // one step late at most
    EXPECT_EQ(NERRORCODE(), 0);
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(TableAccessTest, RetryLoopAttemptsAndWaits) {
  struct Case {
    double seconds;
    int succeed_at;  // 0: never
    bool result;
    int attempts;
    int pumps;
  };
  // The first attempt comes before any wait, so one second allows attempts at 0, 500 and 1000 ms:
  // three attempts with two waits between them. With 0 seconds there is no limit, and the ninth
  // attempt succeeds after eight waits.
  const Case cases[] = {
      {1, 0, false, 3, 2}, {0.5, 0, false, 2, 1}, {2, 0, false, 5, 4},
      {1, 1, true, 1, 0},  {1, 2, true, 2, 1},    {0, 9, true, 9, 8},
  };
  for (const Case& c : cases) {
    SteppingTicks ticks;
    int attempts = 0;
    int pumps = 0;
    const bool result = RetryEveryHalfSecond(
        c.seconds, [&] { return ++attempts == c.succeed_at; }, [&] { ++pumps; });
    EXPECT_EQ(result, c.result) << c.seconds << "/" << c.succeed_at;
    EXPECT_EQ(attempts, c.attempts) << c.seconds << "/" << c.succeed_at;
    EXPECT_EQ(pumps, c.pumps);
    EXPECT_GE(ticks.Elapsed(), static_cast<uint32_t>(c.pumps) * 500u);
  }
}

TEST_F(TableAccessTest, RecordLockedByAnotherUserEndsWithTheAlert) {
  auto other = OtherUser();
  ASSERT_TRUE(other->LockRecord(1));
  // A freshly opened table stands on record 1, the one the other handle has locked.
  ASSERT_TRUE(LNETUSE(table_));
  SteppingTicks ticks;
  EXPECT_FALSE(LNETRECLOCK());
  // Called without an argument, the helper keeps trying for at least a second before it gives up.
  EXPECT_GE(ticks.Elapsed(), 1000u);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Alert);
  EXPECT_EQ(boxes_.shown()[0].title, "Acceso denegado");
  EXPECT_EQ(boxes_.shown()[0].text, "El registro que se intenta procesar está bloqueado");
  xb::Areas().Current().GoTo(2);
  EXPECT_TRUE(LNETRECLOCK()) << "another record is free";
}

TEST_F(TableAccessTest, WaitingForeverEndsWhenTheOtherUserLetsGo) {
  auto other = OtherUser();
  ASSERT_TRUE(other->LockRecord(1));
  ASSERT_TRUE(LNETUSE(table_));
  uint32_t now = 0;
  // The test has one thread, so the other user can act only from inside something the waiting loop
  // calls, and that is the tick counter. Each reading adds 50 ms, and at 5000 the lock is let go;
  // checking that it is still held avoids unlocking twice.
  xb::ScopedTickCounter ticks([&] {
    now += 50;
    if (now >= 5000 && other->IsRecordLocked(1)) {
      EXPECT_TRUE(other->UnlockAll());
    }
    return now;
  });
  EXPECT_TRUE(LNETRECLOCK(0));
  EXPECT_GE(now, 5000u);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(TableAccessTest, FileLockWaitingForeverLetsWindowMessagesRun) {
  auto other = OtherUser();
  ASSERT_TRUE(other->LockFile());
  ASSERT_TRUE(LNETUSE(table_));
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's message queue exists
  // The message belongs to no window, so it stays in the queue until some message loop takes it
  // out. Finding it gone at the end shows that FILLOCK ran such a loop while it waited.
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_APP + 7, 0, 0));
  uint32_t now = 0;
  xb::ScopedTickCounter ticks([&] {
    now += 50;
    if (now >= 3000 && other->IsFileLocked()) {
      EXPECT_TRUE(other->UnlockAll());
    }
    return now;
  });
  // A question follows each half second, so about six are asked before the lock goes at 3000 ms. A
  // hundred answers keep the script from running out and stopping the wait.
  ScriptedQuestion going_on(std::vector<bool>(100, false));  // the user keeps waiting
  kit::ScopedOverride<LockQuestion> answering(going_on);
  EXPECT_TRUE(FILLOCK(0));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_APP + 7, WM_APP + 7, PM_REMOVE))
      << "the pending message ran while waiting";
}

TEST_F(TableAccessTest, FileLockWaitingForeverAsksAfterEveryRetryAndStopsWhenTold) {
  auto other = OtherUser();
  ASSERT_TRUE(other->LockFile());
  ASSERT_TRUE(LNETUSE(table_));
  SteppingTicks ticks;
  ScriptedQuestion question({false, false, true});
  kit::ScopedOverride<LockQuestion> answering(question);
  EXPECT_FALSE(FILLOCK(0));
  EXPECT_EQ(question.asked_, 3u);
  // Three questions with 500 ms before each make 1500 ms; staying under 2000 shows that no further
  // wait follows the answer to stop.
  EXPECT_GE(ticks.Elapsed(), 1500u) << "half a second of waiting before each question";
  EXPECT_LT(ticks.Elapsed(), 2000u);
  EXPECT_EQ(question.asked_lines_, kFileLockedQuestion);
  EXPECT_TRUE(boxes_.shown().empty()) << "the user chose to stop: no alert";
}

TEST_F(TableAccessTest, FileLockWaitingForeverIsLeftThroughTheQuestionDialog) {
  auto other = OtherUser();
  ASSERT_TRUE(other->LockFile());
  ASSERT_TRUE(LNETUSE(table_));
  std::vector<std::string> first_lines;
  // FILLOCK does not return while its dialog is open, so the steps are prepared and started
  // beforehand. They read the lines of the first question, choose to retry, and stop at the
  // second, which proves that the dialog comes back after a failed retry.
  kit::testing::Script script;
  script.WaitForDialog("Datos bloqueados")
      .Do("read",
          [&] {
            for (const int id : kLockQuestionLines) {
              // The buffer is cleared for each line, so a control that cannot be read gives an
              // empty text and not the previous line's.
              char text[128] = {};
              GetDlgItemTextA(script.Target(), id, text, sizeof text);
              first_lines.emplace_back(text);
            }
          })
      .Press(kLockQuestionRetry)
      .WaitForDialog("Datos bloqueados")
      .Press(kLockQuestionStop);
  script.Start();
  // No tick counter is replaced here, so the waits take real time; the watchdog bounds the test
  // should the dialog not be answered.
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  EXPECT_FALSE(FILLOCK(0));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(first_lines, kFileLockedQuestion);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(TableAccessTest, FileLockHeldEndsWithTheAlert) {
  auto other = OtherUser();
  // A single record locked elsewhere is enough to refuse the lock on the whole file.
  ASSERT_TRUE(other->LockRecord(3));
  ASSERT_TRUE(LNETUSE(table_));
  SteppingTicks ticks;
  EXPECT_FALSE(FILLOCK(1));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "El fichero que se intenta procesar está bloqueado");
  EXPECT_TRUE(other->UnlockAll());
  EXPECT_TRUE(FILLOCK(1));
}

TEST_F(TableAccessTest, AppendAndLockFailsSilentlyWhileTheFileIsLocked) {
  ASSERT_TRUE(LNETUSE(table_));
  EXPECT_TRUE(LNETRECADD());
  EXPECT_EQ(xb::Areas().Current().RecNo(), 4u);
  EXPECT_TRUE(xb::Areas().Current().IsLocked(4));
  auto other = OtherUser();
  // The lock on the new record has to go first, or the other user could not lock the file.
  ASSERT_TRUE(xb::Areas().Current().Unlock());
  ASSERT_TRUE(other->LockFile());
  SteppingTicks ticks;
  EXPECT_FALSE(LNETRECADD(1));
  // With no message shown, the false answer and the network error flag are how a caller learns
  // that nothing was appended.
  EXPECT_TRUE(xb::NetErr());
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(xb::Areas().Current().RecCount(), 4u);
}

TEST_F(TableAccessTest, SegundosWaitsOnTheTickCounterAcrossItsWrap) {
  // The counter starts 256 ms before its 32-bit wrap, so the wait of 1500 ms passes through zero.
  // Elapsed time must come from an unsigned difference; a comparison with a fixed end time would
  // go wrong there.
  SteppingTicks ticks(10, 0xFFFFFF00u);
  SEGUNDOS(1.5);
  EXPECT_GE(ticks.Elapsed(), 1500u);
  EXPECT_LT(ticks.Elapsed(), 1600u);
}

}  // namespace
}  // namespace base

namespace base {
namespace {

class LockQuestionTest : public testing::BaseTest {
 protected:
  LockQuestionTest() : table_(folder_ / "Clientes.dbf") {
    MakeTable(table_, {{"CODIGO", 'C', 4}}, 1);
  }
  std::string table_;
};

TEST_F(LockQuestionTest, AsksAfterEveryFailedTryUntilStoppedOrLocked) {
  auto other = xb::DbfTable::Open(table_, {.shared = true});
  ASSERT_TRUE(other && other->LockRecord(1));
  ASSERT_TRUE(LNETUSE(table_));
  {
    // Each block has its own question and override, so the first script is withdrawn before the
    // second is installed.
    ScriptedQuestion question({false, false, true});
    kit::ScopedOverride<LockQuestion> answering(question);
    EXPECT_FALSE(LNETQSTLOCK({"Uno", "Dos"}));
    EXPECT_EQ(question.asked_, 3u);
    EXPECT_EQ(question.asked_lines_, (std::vector<std::string>{"Uno", "Dos"}));
  }
  {
    // The first two tries fail and each brings a question. The lock goes during the second, so the
    // third try succeeds and the last answer in the script is not used.
    ScriptedQuestion question({false, false, false});
    question.release_after_ = 2;
    question.release_ = [&other] { EXPECT_TRUE(other->UnlockAll()); };
    kit::ScopedOverride<LockQuestion> answering(question);
    EXPECT_TRUE(LNETQSTLOCK({"Uno"}));
    EXPECT_EQ(question.asked_, 2u);
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
}  // namespace base
