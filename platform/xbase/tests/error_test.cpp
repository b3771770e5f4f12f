// xb::Error: the handler's substitute, retry and propagation, and the break out of a sequence.
#include "xbase/error.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "xbase/error_layer.h"

namespace xb {
namespace {

// Installs a handler for one test and puts the previous one back.
class ErrorTest : public ::testing::Test {
 protected:
  void Install(ErrorHandler handler) { previous_ = SetErrorHandler(std::move(handler)); }
  ~ErrorTest() override { SetErrorHandler(std::move(previous_)); }

 private:
  // The initializer takes the current handler away while the fixture is built, so a test body
  // starts with none installed. The tests that call Install set their own, and the test without a
  // handler relies on the empty state.
  ErrorHandler previous_ = SetErrorHandler({});
};

// The handler the application base installs decides by generic code; this one does the same.
ErrorAnswer ApplicationLikeHandler(Error& error) {
  switch (error.gen_code) {
    case GenCode::ZeroDivide:
      return ErrorAnswer::Substitute(Value(0));
    case GenCode::Open:
    case GenCode::Create:
      // The flag is set on the raiser's own Error, which arrives by reference, so the code that
      // raised the error can read it once the substitute has come back.
      error.can_default = true;
      return ErrorAnswer::Substitute(Value(false));
    case GenCode::AppendLock:
      return ErrorAnswer::Substitute(Value(false));
    default:
      return ErrorAnswer::Propagate();
  }
}

// Runs each code through RaiseError twice over: what comes back, and how often the handler was
// asked. Codes the handler names give its substitute, and the rest reach its default branch and
// come out as ErrorException.
TEST_F(ErrorTest, HandlerSubstitutesOrPropagatesByGenericCode) {
  Install(ApplicationLikeHandler);
  struct Case {
    GenCode code;
    bool propagates;
    Value substitute;
  };
  const Case cases[] = {
      {GenCode::ZeroDivide, false, Value(0)}, {GenCode::Open, false, Value(false)},
      {GenCode::Create, false, Value(false)}, {GenCode::AppendLock, false, Value(false)},
      {GenCode::NoFunction, true, Value()},   {GenCode::Argument, true, Value()},
  };
  for (const Case& c : cases) {
    // A fresh Error for each case keeps the tries count from carrying over from the case before.
    Error error{.gen_code = c.code, .subsystem = "BASE", .sub_code = 1};
    if (c.propagates) {
      EXPECT_THROW(RaiseError(error), ErrorException) << static_cast<int>(c.code);
    } else {
      EXPECT_TRUE(RaiseError(error) == c.substitute) << static_cast<int>(c.code);
    }
    // The one attempt is counted on the raiser's object whether the call returned or threw.
    EXPECT_EQ(error.tries, 1);
  }
}

TEST_F(ErrorTest, HandlerChangesReachTheRaiser) {
  Install([](Error& error) {
    error.os_code = 5;  // as the handler does when the table engine reports access denied
    error.can_default = true;
    return ErrorAnswer::Substitute(Value(false));
  });
  // os_code starts at 32, so the 5 checked below can only have come from the handler.
  Error error{.gen_code = GenCode::Open, .file_name = "CLIENTES.DBF", .os_code = 32};
  EXPECT_TRUE(RaiseError(error) == Value(false));
  EXPECT_EQ(error.os_code, 5);
  EXPECT_TRUE(error.can_default);
}

TEST_F(ErrorTest, WithoutHandlerEveryErrorPropagatesCarryingTheError) {
  // A try block stands in for EXPECT_THROW because the fields of the caught error are checked too.
  // FAIL leaves the test if nothing was thrown.
  try {
    RaiseBaseError(GenCode::ZeroDivide, 1340, "/", {Value(1), Value(0)});
    FAIL() << "no exception";
  } catch (const ErrorException& e) {
    EXPECT_EQ(e.error().gen_code, GenCode::ZeroDivide);
    EXPECT_EQ(e.error().subsystem, "BASE");
    EXPECT_EQ(e.error().sub_code, 1340);
    // The call passed no description, so this text follows from the generic code.
    EXPECT_EQ(e.error().description, "Zero divisor");
    EXPECT_EQ(e.error().operation, "/");
    // ASSERT stops the test here if the size is wrong, before args[1] is read.
    ASSERT_EQ(e.error().args.size(), 2u);
    EXPECT_TRUE(e.error().args[1] == Value(0));
    EXPECT_STREQ(e.what(), "BASE/1340 Zero divisor: /");
  }
}

TEST_F(ErrorTest, RetryIsOfferedOnlyToOperationsThatAskForIt) {
  int calls = 0;
  Install([&calls](Error& error) {
    ++calls;
    // tries is raised before the handler is called, so it sees 1 and 2 and answers Retry, then
    // sees 3 and substitutes.
    return error.tries < 3 ? ErrorAnswer::Retry() : ErrorAnswer::Substitute(Value(false));
  });
  // An operation that can retry loops on the answer.
  Error lock{.gen_code = GenCode::Lock, .can_retry = true};
  ErrorAnswer answer;
  // The same Error must go in on each pass, since its tries count is what ends the loop.
  do {
    answer = AskErrorHandler(lock);
  } while (answer.kind == ErrorAnswer::Kind::Retry);
  EXPECT_EQ(lock.tries, 3);
  EXPECT_TRUE(answer.value == Value(false));

  // RaiseError cannot retry: a Retry answer propagates rather than pass as success.
  Error other{.gen_code = GenCode::Lock};
  EXPECT_THROW(RaiseError(other), ErrorException);
  // Three calls for the lock loop and one for RaiseError, which does not ask again after a Retry
  // answer.
  EXPECT_EQ(calls, 4);
}

TEST_F(ErrorTest, HandlerMayThrowToEndTheRun) {
  // The return type is spelled out because a lambda that only throws would deduce void and not fit
  // the handler's signature.
  Install([](Error&) -> ErrorAnswer { throw std::runtime_error("fin del programa"); });
  EXPECT_THROW(RaiseBaseError(GenCode::Argument, 1, "+"), std::runtime_error);
}

TEST_F(ErrorTest, SetErrorHandlerAnswersThePreviousOne) {
  Install(ApplicationLikeHandler);
  // Its substitute is "x" where the installed handler gives 0 for the same code, so the answers
  // below tell which of the two ran.
  ErrorHandler mine = [](Error&) { return ErrorAnswer::Substitute(Value("x")); };
  ErrorHandler previous = SetErrorHandler(mine);
  ASSERT_TRUE(previous);
  Error error{.gen_code = GenCode::ZeroDivide};
  EXPECT_TRUE(previous(error).value == Value(0));
  EXPECT_TRUE(RaiseError(Error{.gen_code = GenCode::ZeroDivide}) == Value("x"));
}

// A layer takes what it wants, hands the rest below, and puts the one below back however its
// scope is left: layers nest, and an empty layer sets the handler aside.
TEST_F(ErrorTest, ALayerHandsOnWhatItDoesNotTakeAndPutsTheOneBelowBack) {
  Install(ApplicationLikeHandler);
  const auto zero_divide = [] { return RaiseError(Error{.gen_code = GenCode::ZeroDivide}); };
  const auto open = [] { return RaiseError(Error{.gen_code = GenCode::Open}); };
  try {
    // The lambda captures the layer it is being built into, which works because it runs only when
    // an error is raised, after construction. It needs that name to reach Below.
    const ErrorLayer outer([&outer](Error& error) {
      if (error.gen_code == GenCode::Open) throw std::runtime_error("parada");
      return outer.Below(error);
    });
    EXPECT_TRUE(zero_divide() == Value(0)) << "handed below";
    {
      // Braces are needed: with parentheses this line would declare a function and install no
      // layer.
      const ErrorLayer aside{ErrorHandler()};
      EXPECT_FALSE(GetErrorHandler());
      EXPECT_THROW(zero_divide(), ErrorException);
    }
    EXPECT_THROW(open(), std::runtime_error) << "the outer layer is back";
    // Raised again outside any EXPECT_THROW, so the exception unwinds through outer and its
    // destructor runs during the throw. The call above was caught inside the macro and left the
    // layer in place.
    open();
    FAIL() << "the layer did not throw";
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(open() == Value(false)) << "the handler below is back after the throw";
  {
    const ErrorLayer alone{ErrorHandler()};
    // Below finds the empty layer underneath, so handing the error on ends in propagation instead
    // of a call to an empty handler.
    const ErrorLayer top([&top](Error& error) { return top.Below(error); });
    EXPECT_THROW(zero_divide(), ErrorException) << "nothing below: it propagates";
  }
  EXPECT_TRUE(zero_divide() == Value(0));
}

TEST_F(ErrorTest, DescriptionsOfTheCodesTheHandlerTests) {
  // The numbers are pinned as well as the names, so reordering or renumbering the enumeration
  // fails here.
  EXPECT_EQ(static_cast<int>(GenCode::ZeroDivide), 5);
  EXPECT_EQ(static_cast<int>(GenCode::Create), 20);
  EXPECT_EQ(static_cast<int>(GenCode::Open), 21);
  EXPECT_EQ(static_cast<int>(GenCode::AppendLock), 40);
  EXPECT_EQ(GenCodeDescription(GenCode::NoFunction), "Undefined function");
  EXPECT_EQ(GenCodeDescription(GenCode::Open), "Open error");
  EXPECT_EQ(GenCodeDescription(GenCode::None), "");
}

TEST_F(ErrorTest, BreakLeavesOnlyTheInnermostSequenceWithItsValue) {
  std::vector<std::string> trail;
  const std::optional<Value> outer = RunSequence([&] {
    const std::optional<Value> inner = RunSequence([&] {
      trail.push_back("inner");
      // Break unwinds to the nearest RunSequence, so the push after it does not run and the value
      // comes back in inner. The outer sequence goes on and ends with an empty optional.
      Break(Value("salida"));
      trail.push_back("never");
    });
    ASSERT_TRUE(inner.has_value());
    EXPECT_TRUE(*inner == Value("salida"));
    trail.push_back("after inner");
  });
  EXPECT_FALSE(outer.has_value());  // ran to its end
  EXPECT_EQ(trail, (std::vector<std::string>{"inner", "after inner"}));
}

TEST_F(ErrorTest, BreakIsNotCaughtAsAStandardException) {
  // The type Break throws must stay outside std::exception, or the catch here would take it before
  // RunSequence could.
  const std::optional<Value> result = RunSequence([] {
    try {
      Break();
    } catch (const std::exception&) {
      ADD_FAILURE() << "a generic handler swallowed the break";
    }
  });
  // A Break without a value still fills the optional, with NIL. That keeps it apart from a
  // sequence that ran to its end, which gives an empty one.
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->IsNil());
}

TEST_F(ErrorTest, ErrorsPassThroughASequence) {
  // A sequence takes only breaks. With no handler installed the error becomes an ErrorException
  // and must leave RunSequence as it is.
  EXPECT_THROW(RunSequence([] { RaiseBaseError(GenCode::Bound, 1132, "[]"); }), ErrorException);
}

}  // namespace
}  // namespace xb
