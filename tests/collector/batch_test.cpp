// The collector's batch reader: the game's own documents pass whole, and each
// way a document can be wrong is refused with a reason naming the field.
#include "batch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Thirty-two lower-case hex digits, the form the reader demands, so that a case aimed at another
// field isn't refused for its session.
const std::string kSession = "0123456789abcdef0123456789abcdef";

// Both arguments are spliced in as raw JSON. extra lands right after the session's closing quote,
// so it must bring its own leading comma, as in ,"carried":true. events goes between the brackets
// unchanged, and an empty string gives an empty list.
std::string doc(const std::string& events, const std::string& extra = "") {
    return R"({"schema":1,"game":"1.3.4","edition":"free","property":"TR-1","session":")" + kSession + "\"" + extra +
           R"(,"events":[)" + events + "]}";
}

// The numbering starts at 4, so a batch needn't begin at zero; it only has to rise.
TEST(BatchReader, ReadsTheGamesDocument) {
    const auto r = collector::readBatch(doc(R"({"seq":4,"frame":10,"type":"screen","name":"menu"},)"
                                            R"({"seq":5,"frame":11,"type":"event","category":"ad","action":"shown"},)"
                                            R"({"seq":6,"frame":12,"type":"room","name":"Tap","step":"enter","order":2},)"
                                            R"({"seq":7,"frame":99,"type":"room","name":"Tap","step":"solved"})",
                                            R"(,"carried":true)"));
    // The streamed std::get runs only when the assertion fails, which is when the variant holds a
    // Refusal; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<collector::Batch>(r)) << std::get<collector::Refusal>(r).reason;
    const auto& b = std::get<collector::Batch>(r);
    EXPECT_TRUE(b.carried);
    ASSERT_EQ(b.events.size(), 4u);
    EXPECT_EQ(b.events[0].name, "menu");
    EXPECT_EQ(b.events[1].category, "ad");
    EXPECT_EQ(b.events[2].order, 2);
    EXPECT_EQ(b.events[3].step, "solved");
    // The solved event carries no order, and the reader reports that as -1, apart from the 2 read
    // for the enter event.
    EXPECT_EQ(b.events[3].order, -1);
    EXPECT_EQ(b.events[3].frame, 99);
}

TEST(BatchReader, RefusesWithAReason) {
    const std::string ok = R"({"seq":0,"frame":0,"type":"screen","name":"menu"})";
    std::string many;
    // The bound is inclusive: i runs from 0 to 100 and makes 101 events, one over the limit. Their
    // seq rises, so the count is the only thing wrong.
    for (int i = 0; i <= 100; ++i)
        many += (i ? "," : "") + std::string(R"({"seq":)") + std::to_string(i) + R"(,"frame":0,"type":"screen","name":"m"})";
    // Some cases also fix the order of the checks. {"schema":2} lacks every other field yet is
    // refused for its schema, and the oversized body is all spaces, which is no JSON either, yet
    // is refused for its size. Limits are tried just past the edge: 201 bytes of name, and a seq
    // of 2 to the power 53. In the raw string \xff stays a backslash and three letters, an escape
    // JSON doesn't have.
    const struct {
        std::string body, reason;
    } cases[] = {
        {"", "the batch is not JSON"},
        {"[1]", "the batch must be a JSON object"},
        {R"({"schema":2})", "schema must be 1"},
        {R"({"schema":"1"})", "schema must be 1"},
        {doc(ok, R"(,"user":"me")"), "user is not a field of a batch"},
        {doc(ok, R"(,"carried":1)"), "carried must be true or false"},
        {R"({"schema":1,"game":"1","edition":"premium","property":"p","session":")" + kSession + R"(","events":[]})",
         "edition must be free or adfree"},
        {R"({"schema":1,"game":"1","edition":"free","property":"p","session":"ABC","events":[]})",
         "session must be 32 lower-case hex digits"},
        {doc(""), "events is empty"},
        {doc(many), "more than 100 events in one batch"},
        {doc(R"({"seq":-1,"frame":0,"type":"screen","name":"m"})"), "events[0].seq must not be negative"},
        {doc(R"({"seq":1.5,"frame":0,"type":"screen","name":"m"})"), "events[0].seq must be a whole number"},
        {doc(R"({"seq":9007199254740992,"frame":0,"type":"screen","name":"m"})"), "events[0].seq is too large"},
        {doc(ok + "," + ok), "events[1].seq does not increase"},
        {doc(R"({"seq":0,"frame":0,"type":"click","name":"m"})"), "events[0].type must be screen, event or room"},
        {doc(R"({"seq":0,"frame":0,"type":"screen","name":""})"), "events[0].name is empty"},
        {doc(R"({"seq":0,"frame":0,"type":"screen","name":")" + std::string(201, 'a') + "\"}"),
         "events[0].name is longer than 200 bytes"},
        {doc(R"({"seq":0,"frame":0,"type":"screen","name":"m","x":1})"), "events[0].x is not a field of a screen view"},
        {doc(R"({"seq":0,"frame":0,"type":"event","category":"ad"})"), "events[0].action is missing"},
        {doc(R"({"seq":0,"frame":0,"type":"room","name":"Tap","step":"won"})"), "events[0].step must be enter, solved or failed"},
        {doc(R"({"seq":0,"frame":0,"type":"screen","name":"\xff"})"), "the batch is not JSON"},
        {std::string(collector::kMaxBody + 1, ' '), "the batch is larger than 262144 bytes"},
    };
    // Reasons are compared word for word, so rewording one in the reader means changing it here.
    // Only the first 200 bytes of a body are printed, since the largest has over 262144.
    for (const auto& c : cases) {
        const auto r = collector::readBatch(c.body);
        // Stops the whole loop at the first body that is accepted, because the std::get below
        // would throw on a Batch.
        ASSERT_TRUE(std::holds_alternative<collector::Refusal>(r)) << c.body.substr(0, 200);
        EXPECT_EQ(std::get<collector::Refusal>(r).reason, c.reason) << c.body.substr(0, 200);
    }
}

}  // namespace
