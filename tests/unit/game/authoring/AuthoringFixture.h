// A complete little story for the authoring tools' tests: one friend, one conversation with a
// choice whose two answers raise different flags, a post the player may publish (or skip), a
// post whose like completes achievement 2, and two endings on day 2 chosen by those flags.
// Tests break one thing in it and look for the finding.
#pragma once

#include "support/StoryFixture.h"

#include <string>

namespace game::testing {

inline const std::string kEndingCells = ",,,,True,7005,,,False,False,False,False,False,False,False,False,"
                                        "False,False,,,,False,,,,False,False,False,False,False,"
                                        "False,False,,,";

inline std::string ChatScript(const std::string& node4Links = "[]", const std::string& extra = "") {
    return R"({"ID": 401, "Contents": [
  {"Account": 30001, "NodeID": 1, "TID": 7001, "Links": [2, 3], "Frame": "Normal", "IsHead": true},
  {"Account": 20101, "NodeID": 2, "TID": 7002, "Links": [4], "Frame": "Normal"},
  {"Account": 20101, "NodeID": 3, "TID": 7003, "Links": [4], "Frame": "Normal"},
  {"Account": 30001, "NodeID": 4, "TID": 7004, "Links": )" +
           node4Links + R"(, "Frame": "Normal"})" + extra + "]}";
}

// Fills content with the little story; `script` replaces the conversation's script.
inline StoryContent& LittleStory(StoryContent& c, const std::string& script = ChatScript()) {
    for (const char* line :
         {"10002,{0} 發文,{0} posted", "10003,［圖］,[Photo]", "10004,存?,Save?", "10005,讀?,Load?",
          "10006,刪?,Delete?", "10007,重來?,Again?", "10008,成就 {0},Achievement {0}",
          "10018,你好 {0},Hello {0}", "100,美,Mei", "101,簡介,About", "102,管家,Bot", "2001,早,Morning",
          "2002,我的貼文,My post", "7001,選一個,Pick one", "7002,甲,A", "7003,乙,B",
          "7004,好 🙂,Fine 🙂", "7005,完,The end"})
        c.Row("LocalizationText", line);
    c.Row("Account", "30001,100,101,Friend,,10").Row("Account", "30026,102,101,Work,,0");
    c.Post(1001, 30001).Post(1002, 20101);
    c.Row("PostContext", "9,1001,2,30001,2002,0,0,0");
    c.Conversation(401, 30001, "Chat1", script);
    c.Row("Achievement", "1,,100,101").Row("Achievement", "2,,100,101");
    c.Row("Ending", "1" + kEndingCells).Row("Ending", "2" + kEndingCells);
    c.Row("Emoji", "1,🙂,emoji_u1f642");
    c.Trigger("SPECIAL", 60001, "POST", 1001)
        .Trigger("SPECIAL", 60001, "MESSAGE", 401)
        .Trigger("SPECIAL", 60001, "POST", 1002);
    c.Trigger("MESSAGEOPTION", 2, "FLAG", 500).Trigger("MESSAGEOPTION", 3, "FLAG", 501);
    c.Trigger("LIKE", 1001, "SPECIAL", 60080);
    c.Trigger("POST", 1002, "FLAG", 600).Trigger("SPECIAL", 60021, "FLAG", 600);
    c.Trigger("MESSAGE", 401, "FLAG", 601);
    c.Trigger("FLAG", 600, "SPECIAL", 60041, 601).Trigger("FLAG", 601, "SPECIAL", 60041, 600);
    c.Trigger("SPECIAL", 60002, "SPECIAL", 60101, 500).Trigger("SPECIAL", 60002, "SPECIAL", 60102, 501);
    return c;
}

} // namespace game::testing
