"""Twenty Days at the Nest: the whole story as data. Part one: cast, fixed texts, achievements,
endings and the flags that decide them. The days follow in days_*.py."""
from dsl import *
import ui_texts  # noqa: F401  (the screens' fixed labels)

ME_ = PLAYER
CATE, JC, RB, NB, MOM = 20102, 20103, 20104, 20105, 20106
HO, STUDIO, SWEETS, CATS, NEST4F, CREW = 30001, 30010, 30011, 30012, 30013, 30014
WEATHER, BAO, STRANGER, BOT = 30021, 30022, 30023, 30026

# ---------------------------------------------------------------- fixed texts of the screens
TEXTS.fixed(10002, "{0} 發布了新貼文", "{0} shared a new post")
TEXTS.fixed(10003, "［圖片］", "[Photo]")
TEXTS.fixed(10004, "要把目前的進度存成一筆新紀錄嗎？", "Save where you are now as a new record?")
TEXTS.fixed(10005, "要讀取這筆紀錄嗎？現在的進度會被它取代。",
            "Load this record? It will replace where you are now.")
TEXTS.fixed(10006, "確定嗎？刪掉之後就回不來了。", "Are you sure? Once it's gone, it's gone.")
TEXTS.fixed(10007, "要搬回小窩，重新過一次這二十天嗎？",
            "Move back into the Nest and live these twenty days again?")
TEXTS.fixed(10008, "達成成就：{0}", "Achievement unlocked: {0}")
TEXTS.fixed(10010, "讚", "Like")
TEXTS.fixed(10018, "歡迎入住小窩，{0}。", "Welcome to the Nest, {0}.")

# ---------------------------------------------------------------- accounts
account(PLAYER, "我", "Me", "403 號房的新住戶。", "New tenant, room 403.", "Main", 12, "Player")
account(CATE, "凱特", "Cate",
        "插畫家｜台南｜麻糬的專屬僕人 🐱", "Illustrator · Tainan · Personal servant to Mochi 🐱",
        "Friend", 2380, "Cate")
account(JC, "江承", "JC", "402。後端。凌晨一點的廚房。", "402. backend. the kitchen at 1 a.m.",
        "Friend", 87, "JC")
account(RB, "阿虹", "Rainbow",
        "虹虹甜點老闆。前職業摔角手，現在只跟麵糰摔角。",
        "Owner of Rainbow Sweets. Former pro wrestler; these days I only wrestle dough.",
        "Friend", 1204, "Rainbow")
account(NB, "小新", "Newbie",
        "山燈設計實習生🦄｜高雄來的｜貼紙收藏 312 張", "Lamplight intern 🦄 · from Kaohsiung · 312 stickers and counting",
        "Friend", 466, "Newbie")
account(MOM, "媽", "Mom", "花蓮。每天早安。", "Hualien. Good morning, every day.", "Friend", 58, "Mom")
account(HO, "何姐", "Ms. Ho", "山燈設計總監。準時是一種禮貌。",
        "Director, Lamplight Studio. Being on time is a courtesy.", "Work", 930, "MsHo")
account(STUDIO, "山燈設計", "Lamplight Studio", "大稻埕的小型設計工作室。我們替老街點燈。",
        "A small design studio in Dadaocheng. We put lights on old streets.", "Work", 5120, "Studio")
account(SWEETS, "虹虹甜點", "Rainbow Sweets",
        "小窩一樓。一口大小的水果派。老闆很大，派很小。",
        "Ground floor of the Nest. Bite-sized fruit pies. Big owner, small pies.", "FanPage", 8841, "Sweets")
account(CATS, "巷口貓情報", "Alley Cat Watch", "大稻埕街貓動態，每日更新。不接受餵食指控。",
        "Daily news of the street cats of Dadaocheng. We deny all feeding allegations.",
        "FanPage", 15233, "AlleyCats")
account(NEST4F, "小窩四樓", "Nest 4F", "四樓住戶群組。請勿在走廊晾內衣。",
        "Group for 4th-floor tenants. Please do not dry underwear in the hallway.", "Group", 4, "Nest4F")
account(CREW, "山燈小隊", "Lamplight Crew", "工作群組。貼圖請節制。（小新看這裡）",
        "Work group. Go easy on the stickers. (Looking at you, Newbie.)", "Group", 6, "Crew")
account(WEATHER, "台北天氣狂", "TaipeiWeatherNerd", "每天告訴你帶不帶傘。通常要帶。",
        "Every day I tell you whether to bring an umbrella. Usually: yes.", "Random", 40211, "Weather")
account(BAO, "包伯早餐", "Uncle Bao's Breakfast", "巷口早餐店。蛋餅要加辣請說。",
        "Breakfast stall at the mouth of the lane. Say so if you want chili on your egg pancake.",
        "Random", 733, "Bao")
account(STRANGER, "路過的貓奴", "passing_cat_servant", "只是路過。", "Just passing through.",
        "Random", 19, "Stranger")
account(BOT, "小窩管家", "NestBot",
        "小窩自動管家服務：包裹、垃圾車、植物提醒。本帳號不會睡覺。",
        "The Nest's automated housekeeping: parcels, trash trucks, plant reminders. This account does not sleep.",
        "Work", 0, "NestBot")

# ---------------------------------------------------------------- flags with a meaning
for fid, name, note in [
    (70301, "Postcard", "desk: Cate's postcard"),
    (70302, "Polaroid", "desk: the rooftop polaroid"),
    (70303, "Couplets", "desk: Rainbow's spring couplets"),
    (70304, "ChiliSeedling", "desk: chili seedling"),
    (70305, "ChiliGrowing", "desk: chili grows (watered on day 5)"),
    (70306, "ChiliFruit", "desk: chili fruits (grown, watered on day 9)"),
    (70307, "ChiliHarvested", "desk: chilies picked for JC's sauce, plant to the roof"),
    (70308, "JCNote", "desk: JC's survival note"),
    (70309, "StickerUnicorn", "desk: Newbie's unicorn sticker"),
    (70310, "StickerSquad", "desk: Newbie's Pitch Squad sticker"),
]:
    flag(name, fid, note)

for fid, name, note in [
    (70001, "GaveAddress", "day 1: gave Cate the address"),
    (70002, "AddressLater", "day 1: told Cate 'later'"),
    (70003, "PostcardLate", "day 10: gave the address after all"),
    (70004, "Rooftop", "day 4: went up for the countdown"),
    (70005, "StayedIn", "day 4: watched from the window"),
    (70006, "Water1", "day 5: logged a watering"),
    (70007, "Water2", "day 9: logged a watering"),
    (70008, "Ticket", "day 10: got a holiday train ticket"),
    (70009, "NoTicket", "day 10: did not try for a ticket"),
    (70010, "Bold", "day 13: pitched the bold concept"),
    (70011, "Safe", "day 13: pitched the safe concept"),
    (70012, "PitchWin", "day 16: won the pitch"),
    (70101, "Cate.W1", "day 3: stayed up for Cate"), (70102, "Cate.C1", "day 3: 'tomorrow?'"),
    (70103, "Cate.W2", "day 11: called Cate"), (70104, "Cate.C2", "day 11: sent a sticker"),
    (70111, "JC.W1", "day 2: salt and questions"), (70112, "JC.C1", "day 2: no salt"),
    (70113, "JC.W2", "day 9: midnight hot dog"), (70114, "JC.C2", "day 9: said goodnight"),
    (70121, "Rainbow.W1", "day 2: asked about the wrestling photo"), (70122, "Rainbow.C1", "day 2: polite thanks"),
    (70123, "Rainbow.W2", "day 12: went to Dihua Street"), (70124, "Rainbow.C2", "day 12: stayed in"),
    (70131, "Newbie.W1", "day 7: went with her to tell Ms. Ho"), (70132, "Newbie.C1", "day 7: 'tell her yourself'"),
    (70133, "Newbie.W2", "day 14: went back to the studio"), (70134, "Newbie.C2", "day 14: 'go home, rest'"),
    (70141, "Cate.Close", "Cate: a warm answer"), (70142, "Cate.Far", "Cate: both answers cold"),
    (70143, "JC.Close", ""), (70144, "JC.Far", ""),
    (70145, "Rainbow.Close", ""), (70146, "Rainbow.Far", ""),
    (70147, "Newbie.Close", ""), (70148, "Newbie.Far", ""),
    (70151, "Circle", "all four are at the door at the end"), (70152, "Gap", "someone is not"),
    (70153, "FullDesk", "postcard, polaroid, couplets and note on the desk"),
]:
    flag(name, fid, note)

# How close each friend ends up. Two early answers decide whether a friend is Close (one warm
# answer is enough) or Far (both cold; from then on the world shows the drift). A late beat on
# days 15 to 18 follows: for a Far friend it is the last chance to repair things, and a warm
# answer brings them back to the Door at the end; a cold one leaves them Away. For a Close
# friend the late answer changes what happens the next day, and they stay at the Door.
FRIENDS = ("Cate", "JC", "Rainbow", "Newbie")
for who in FRIENDS:
    flag(f"{who}.W3", note=f"{who}: the late beat, warm")
    flag(f"{who}.C3", note=f"{who}: the late beat, cold")
    flag(f"{who}.Door", note=f"{who} is at the door at the end (Close, or Far and repaired)")
    flag(f"{who}.Away", note=f"{who} is away at the end (Far, and the late beat went cold)")
    on_flag(f"{who}.W1", F(f"{who}.Close"))
    on_flag(f"{who}.W2", F(f"{who}.Close"))
    all_of(f"{who}.Far", f"{who}.C1", f"{who}.C2")
    on_flag(f"{who}.Close", F(f"{who}.Door"))
    on_flag(f"{who}.W3", when(f"{who}.Far")(F(f"{who}.Door")))
    on_flag(f"{who}.C3", when(f"{who}.Far")(F(f"{who}.Away")))
    on_flag(f"{who}.Away", F("Gap"))
all_of("Circle", *(f"{who}.Door" for who in FRIENDS))


def presence(prefix: str, who: tuple[str, ...]) -> dict[tuple[str, ...], str]:
    """One flag for each set of friends at the door: prefix + "." + one digit per friend (1 at the
    door, 0 away), raised once every friend in `who` is settled. Returns set -> flag name."""
    level = {"": ()}
    for i, name in enumerate(who):
        nxt = {}
        for bits, present in level.items():
            for bit, side in (("1", "Door"), ("0", "Away")):
                flag_name = f"{prefix}.{bits}{bit}"
                flag(flag_name, note=f"who is at the door, one digit each for {', '.join(who[:i + 1])}")
                if bits:
                    all_of(flag_name, f"{prefix}.{bits}", f"{name}.{side}")
                else:
                    on_flag(f"{name}.{side}", F(flag_name))
                nxt[bits + bit] = present + ((name,) if bit == "1" else ())
        level = nxt
    return {present: f"{prefix}.{bits}" for bits, present in level.items()}


AT_DOOR = presence("AtDoor", FRIENDS)
all_of("FullDesk", "Postcard", "Polaroid", "Couplets", "JCNote")
on_flag("FullDesk", ACH(16))
on_flag("Postcard", ACH(2))
on_flag("Polaroid", ACH(3))
on_flag("ChiliFruit", ACH(4))
on_flag("Ticket", ACH(5))
on_flag("Couplets", ACH(8))
on_flag("PitchWin", ACH(10))

# ---------------------------------------------------------------- achievements
achievement(1, "MovedIn", "新住戶", "New Tenant", "在小窩撐過第一天。", "Make it through your first day at the Nest.")
achievement(2, "Postcard", "來自台南的郵戳", "Postmarked Tainan", "收到凱特寄來的明信片。", "Receive Cate's postcard.")
achievement(3, "Countdown", "三、二、一", "Three, Two, One", "在頂樓和鄰居一起倒數跨年。", "Count down to the new year on the rooftop with the neighbors.")
achievement(4, "GreenThumb", "綠手指", "Green Thumb", "讓辣椒結出果實。", "Get the chili plant to bear fruit.")
achievement(5, "TicketNinja", "搶票高手", "Ticket Ninja", "搶到一張過年回家的火車票。", "Grab a train ticket home for Lunar New Year.")
achievement(6, "CatFan", "頭號貓粉", "Number One Fan", "幫戴帽子的巷口貓老大按讚。", "Like the post of the Lane 38 boss in his hat.")
achievement(7, "QuietType", "安靜的人", "The Quiet Type", "有一天選擇什麼都不發。", "Decide, one day, to post nothing at all.")
achievement(8, "Couplets", "寫給春天的字", "Words for Spring", "把阿虹寫的春聯貼上門。", "Hang Rainbow's spring couplets on your door.")
achievement(9, "LuckyDraw", "尾牙手氣王", "Luck of the Banquet", "在尾牙抽中頭獎。", "Win the top prize at the year-end banquet.")
achievement(10, "PitchPerfect", "提案成功", "Pitch Perfect", "贏下燈節海報提案。", "Win the Lantern Festival poster pitch.")
achievement(11, "MidnightDiner", "深夜食堂", "Midnight Diner", "凌晨一點吃江承的熱狗堡。", "Eat JC's hot-dog burger at one in the morning.")
achievement(12, "EndingHome", "回家的路，滿載", "Home, Well Stocked", "帶著大家的心意回家過年。", "Go home for Lunar New Year carrying everyone's gifts.")
achievement(13, "EndingCarriage", "一個人的車廂", "A Carriage of One", "一個人安靜地回家。", "Ride home alone, quietly.")
achievement(14, "EndingTable", "同一張餐桌", "One Table", "留在台北，和大家一起過年。", "Stay in Taipei and see in the Lunar New Year with everyone.")
achievement(15, "EndingChili", "辣椒與我", "The Chili and Me", "留在台北，和辣椒一起過年。", "Stay in Taipei and see in Lunar New Year with the chili plant.")
achievement(16, "FullDesk", "滿滿一桌回憶", "A Desk Full of Memories", "桌上同時擺著明信片、拍立得、春聯和那張紙條。", "Have the postcard, the polaroid, the couplets and the note on your desk.")

# ---------------------------------------------------------------- endings
# Graded by who is at the door at the end (AT_DOOR above) and by whether you go home on day 20.
# Every ending turns the calendar to January 20th, the first day of the Lunar New Year holiday.
# Those who stay in Taipei open the door on the third day of the new year, when friends are back
# from their own families' New Year's Eve dinners.
JAN20 = ET("一月二十日，除夕前一天。", "January 20th. The day before Lunar New Year's Eve.")
JAN20_STAY = ET("一月二十日。今年，不回花蓮過年。", "January 20th. This year, no Hualien for the holiday.")
ENDINGS[1] = Ending(1, "Home, Well Stocked",
    calendar=[JAN20],
    lobby=[ET("台北車站大廳。阿虹一個人坐了三個人的位子。", "Taipei Main Station. Rainbow takes up three seats all by himself."),
           ET("小新把獨角獸帽子扣到你頭上：「借你的，過完年要還。」", "Newbie jams her unicorn cap on your head. \"A loan. Give it back after the holiday.\""),
           ET("江承遞來一個紙袋：「車上吃。不要問。」", "JC hands you a paper bag. \"For the train. Don't ask.\"")],
    gate=True,
    train=[ET("紙袋裡：熱狗堡、小水果派，和凱特畫的餐巾紙麻糬：「第 0 頁，劃掉。」",
              "In the bag: a hot dog, a tiny pie, and a napkin Mochi by Cate: \"Page 0, crossed out.\""),
           ET("窗外出現海的時候，群組一口氣跳出四則訊息。", "When the sea appears outside the window, the group chat lights up four times in a row."),
           ET("你回：「到了跟你們說。」然後笑了，因為你知道自己一定會回來。", "You reply, \"Will text when I get there,\" and smile, because you know you're coming back.")],
    train_props=(True, True, True, True, True))
ENDINGS[2] = Ending(2, "A Carriage of One",
    calendar=[ET("一月二十日。", "January 20th.")],
    gate=True,
    train=[ET("車廂很安靜。車票被你握得有點皺。", "The carriage is quiet. Your ticket is a little crumpled from holding it."),
           ET("手機裡有幾段對話，停在你說「改天吧」的地方。", "A few chats on your phone stop where you said, \"Another time.\""),
           ET("下一次，也許換你先去敲門。", "Next time, maybe you'll be the one who knocks.")],
    train_props=(True, True, False, False, False))
ENDINGS[5] = Ending(5, "Home, Traveling Light",
    calendar=[JAN20],
    lobby=[ET("台北車站大廳。來送你的人沒有全到，到的人都提早到了。", "Taipei Main Station. Not everyone came to see you off. Those who did came early.")],
    gate=True,
    train=[ET("背包裡塞了幾樣不是你買的東西。每一樣，你都知道是誰放的。", "Your backpack holds a few things you didn't buy. You know exactly who put in each one."),
           ET("窗外出現海的時候，你傳訊息給幾個一直想聯絡的人，一個一個。", "When the sea appears, you text a few people you've been meaning to write to, one by one."),
           ET("過完年回台北，有幾扇門，你想先去敲。", "Back in Taipei after the holiday, there are a few doors you mean to knock on first.")],
    train_props=(True, True, False, False, False))
ENDINGS[3] = Ending(3, "One Table",
    calendar=[JAN20_STAY],
    door=True, figures=(True, True, True, True),
    room=[ET("除夕夜，你跟媽視訊吃年夜飯。她在那頭喊：「多吃一點！」", "On Lunar New Year's Eve you eat dinner with Mom over video. \"Eat more!\" she shouts."),
          ET("年初三，門一開，四個人跟一大鍋火鍋一起擠了進來。", "On the third day of the new year, four people squeeze in the door with a giant hotpot."),
          ET("你以為自己搬來這裡，是為了一個人生活。原來不是。", "You thought you'd moved here to be alone. Turns out you hadn't.")],
    props=(True, True, True, True))
ENDINGS[4] = Ending(4, "The Chili and Me",
    calendar=[JAN20_STAY],
    room=[ET("房間很安靜。你想起那盆辣椒：它比你先在這裡生了根。", "The room is quiet. You think of the chili plant: it put down roots here before you did."),
          ET("媽傳來一張早安圖，雖然現在是晚上十一點。", "Mom sends a good-morning picture, though it's eleven at night."),
          ET("一個人也很好。明天，也許下樓買一顆水果派。", "Being on your own is fine. Tomorrow, maybe, a fruit pie from downstairs.")])

# Three at the door (endings 6 to 9, by who is missing) and two at the door (10 to 15, by pair).
THREE_OPEN = ET("年初三，門一開，三個人跟一大鍋火鍋一起擠了進來。", "On the third day of the new year, three people squeeze in the door with a giant hotpot.")
THREE_CHAIR = ET("有一張椅子空著。你們誰都沒去把它收起來。", "One chair stays empty. None of you gets up to put it away.")
MISSING = {
    "Cate": ET("凱特傳來一張麻糬的照片，說台南很冷。你回了一張火鍋。", "Cate sends a photo of Mochi: Tainan is cold. You send back a photo of the hotpot."),
    "JC": ET("402 的門一直關著。江承的對話框停在一句「新年快樂。」", "The door of 402 stays shut. JC's last message just says \"happy new year.\""),
    "Rainbow": ET("樓下的店沒開，門上貼著一張紙：「回老家，初五見。」", "The shop downstairs is closed. A note on the door: \"Gone home. Back on the fifth.\""),
    "Newbie": ET("小新從高雄傳來一張蘿蔔糕的照片，配了三個驚嘆號。", "Newbie sends a photo of radish cake from Kaohsiung, with three exclamation marks."),
}
TWO_OPEN = ET("年初三，門一開，兩個人提著一鍋火鍋走了進來。", "On the third day of the new year, two people walk in carrying a pot of hotpot.")
TWO_POT = ET("鍋子對三個人來說太大了。你們還是把它吃完了。", "The pot is far too big for three. You finish it anyway.")
TWO_LAST = ET("你以為自己搬來這裡，是為了一個人生活。現在，你不太確定了。", "You thought you'd moved here to be alone. Now you're not so sure.")


def table_ending(eid: int, key: str, present: tuple[str, ...], room: list[int]):
    there = [who in present for who in ("JC", "Rainbow", "Cate", "Newbie")]
    # toy: Cate brings Mochi's feather toy; giraffe: Newbie's; dessert: Rainbow's pies
    ENDINGS[eid] = Ending(eid, key, calendar=[JAN20_STAY], door=True, figures=tuple(there), room=room,
                          props=("Cate" in present, "Newbie" in present, "Rainbow" in present, False))


STAY_ENDING: dict[tuple[str, ...], int] = {}
for i, gone in enumerate(FRIENDS):
    present = tuple(w for w in FRIENDS if w != gone)
    table_ending(6 + i, f"An Empty Chair ({gone})", present, [THREE_OPEN, MISSING[gone], THREE_CHAIR])
    STAY_ENDING[present] = 6 + i
PAIRS = [(a, b) for i, a in enumerate(FRIENDS) for b in FRIENDS[i + 1:]]
for i, pair in enumerate(PAIRS):
    table_ending(10 + i, f"A Small Table ({' and '.join(pair)})", pair, [TWO_OPEN, TWO_POT, TWO_LAST])
    STAY_ENDING[pair] = 10 + i


def finale(go_home: bool) -> list:
    """The effects of the last answer on day 20: the ending for whoever is at the door."""
    out = []
    for present, name in AT_DOOR.items():
        n = len(present)
        if go_home:
            effects = [ACH(12), END(1)] if n == 4 else [END(5)] if n >= 2 else [ACH(13), END(2)]
        else:
            effects = [ACH(14), END(3)] if n == 4 else [END(STAY_ENDING[present])] if n >= 2 else [ACH(15), END(4)]
        out += when(name)(*effects)
    return out


import days_a  # noqa: E402,F401  (days 1 to 7)
import days_b  # noqa: E402,F401  (days 8 to 14)
import days_c  # noqa: E402,F401  (days 15 to 20)
