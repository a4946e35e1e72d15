// The word SPACE commits, on the build's real dictionaries, as a user types everyday words on Full
// QWERTY with mistyping correction on (the device's default) and off: the first candidate.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/text/utf16.h"
#include "tools/probe/letter_tables.h"
#include "tools/probe/surface_session.h"
#include "tools/probe/word_typing.h"

namespace {

struct DefaultWordCase {
  const char16_t* surface;
  const char* typed;
  const char* first;
};

// Three kinds of typing are mixed here: unfinished words ("tomor"), words missing an apostrophe or
// umlaut ("dont", "fur"), and complete words that a longer or corrected one must not displace
// ("fig", "the"). The test body walks the whole table for each parameter, so a row has to hold
// with correction on and off alike.
constexpr DefaultWordCase kCases[] = {
    {u"english", "frien", "friend"},  {u"english", "okay", "okay"},       {u"english", "tomor", "tomorrow"},
    {u"english", "dont", "don't"},    {u"english", "don't", "don't"},     {u"english", "didnt", "didn't"},
    {u"english", "youre", "you're"},  {u"english", "im", "I'm"},          {u"english", "cant", "can't"},
    {u"english", "isnt", "isn't"},    {u"english", "fig", "fig"},         {u"english", "th", "the"},
    {u"english", "the", "the"},       {u"english", "becaus", "because"},  {u"english", "peopl", "people"},
    {u"english", "woul", "would"},    {u"english", "shoul", "should"},    {u"english", "hello", "hello"},
    {u"english", "good", "good"},     {u"english", "morning", "morning"}, {u"english", "love", "love"},
    {u"english", "what", "what"},     {u"english", "time", "time"},       {u"german", "fur", "für"},
    {u"german", "mude", "müde"},      {u"german", "uber", "über"},        {u"german", "nicht", "nicht"},
    {u"german", "danke", "danke"},    {u"german", "heute", "heute"},      {u"german", "ich", "ich"},
    {u"russian", "привет", "привет"}, {u"russian", "спасибо", "спасибо"}, {u"russian", "сегодня", "сегодня"},
    {u"russian", "как", "как"},       {u"russian", "не", "не"},           {u"russian", "только", "только"},
};

class DefaultWordTest : public ::testing::TestWithParam<bool> {
 protected:
  // One session serves both parameter values, since this runs once for the suite and not once for
  // each test. release() hands ownership to the raw static pointer, and TearDownTestSuite deletes
  // it.
  static void SetUpTestSuite() {
    std::string error;
    session_ = SurfaceSession::Open(&error).release();
    ASSERT_NE(session_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  static SurfaceSession* session_;
};

SurfaceSession* DefaultWordTest::session_ = nullptr;

TEST_P(DefaultWordTest, TheFirstCandidateIsTheWordTyped) {
  const bool correction = GetParam();
  for (const DefaultWordCase& c : kCases) {
    // All cases share one test, so the trace is what tells which word and mode failed. A failed
    // ASSERT below ends the whole loop, while a failed EXPECT lets the later words still be
    // checked.
    SCOPED_TRACE(std::string(c.typed) + (correction ? " with correction" : " without correction"));
    SurfaceProvider* provider = session_->Find(c.surface);
    ASSERT_NE(provider, nullptr);
    LanguageEngine& engine = *provider->GetEngine();
    const LetterLayout layout = FullQwertyLayout(*provider, engine, correction);
    // Empty for each case, so no word is ranked by the words typed before it in the table.
    CommittedWords recent;
    const std::vector<std::u16string> candidates =
        CandidatesFor(engine, layout, KeysFor(layout, engine, Utf8ToUtf16(c.typed)), recent, false);
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(Utf16ToUtf8(candidates.front()), c.first);
  }
}

// Bool() runs the suite with false and then true; the lambda turns these into the test name
// endings "Off" and "On".
INSTANTIATE_TEST_SUITE_P(MistypingCorrection, DefaultWordTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "On" : "Off";
                         });

}  // namespace
