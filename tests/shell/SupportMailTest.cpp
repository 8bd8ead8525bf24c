/*
 * Checks the support mail that Links composes, in the game's languages, and the mailto link that
 * carries it. A test sets the language in the save and has ContactDetails compose subject and
 * body, which are compared line by line. The link itself is caught in device.outgoing, taken apart
 * and decoded, and must give back the same subject and body.
 */
#include <gmock/gmock.h>

#include "drive/HeadlessDevice.h"
#include "platform/text/Languages.h"
#include "shell/BuildInfo.h"
#include "shell/links/Links.h"
#include "shell/save/MainSave.h"
#include "support/Folders.h"

namespace nimbo {
namespace {

/// The lines of a text, split at line feeds.
std::vector<std::string> lines(const std::string& text) {
  // Starts with one empty line, so a text without a line feed gives one line, and one that ends in
  // a line feed gives an empty last line.
  std::vector<std::string> result(1);
  for (const char character : text) {
    if (character == '\n') {
      result.emplace_back();
    } else {
      result.back() += character;
    }
  }
  return result;
}

/// Undoes percent-encoding, and fails on any byte that should have been encoded.
std::string decoded(std::string_view text) {
  std::string result;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%') {
      // An escape is three characters long, so at + 3 may reach the size of the text but not pass
      // it.
      EXPECT_LE(at + 3, text.size()) << text;
      result += static_cast<char>(std::stoi(std::string(text.substr(at + 1, 2)), nullptr, 16));
      // Skips the two hex digits; the loop's own step passes the percent sign. "%41" thus adds the
      // one byte 0x41, an "A".
      at += 2;
    } else {
      // The cast is needed because isalnum is undefined for negative values, which bytes above 127
      // are where char is signed. Apart from letters and digits, only these four marks may stand
      // unencoded in a link.
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(text[at])) ||
                  std::string_view("-._~").find(text[at]) != std::string_view::npos)
          << "unencoded " << text[at] << " in " << text;
      result += text[at];
    }
  }
  return result;
}

class SupportMail : public testing::Test {
 protected:
  SupportMail() {
    classes.add(Package::fromFile(test::buildFolder() / "share/nimbovale/host.zip"));
    settings.useBuiltInServer("http://127.0.0.1:1/");
  }

  Links::SupportMail composedIn(const std::string& language) {
    // The mail follows the language that the save holds at the time of the call, so one Links
    // serves for all languages in turn.
    save.Language.set(language);
    return links.ContactDetails();
  }

  test::TemporaryFolder folder;
  Storage storage{folder.path()};
  MainSave save{storage};
  ClassSpace classes;
  Settings settings = Settings::load();
  HeadlessDevice device{0ms};
  // Comes last because it is built from the four members before it.
  Links links{device, settings, classes, save};
};

TEST_F(SupportMail, EveryLanguageHasItsGreetingAndSubjectInTheSameLines) {
  struct Case {
    std::string_view id, greeting, subject;
  };
  // The texts are expected exactly as they stand, uneven as they are: the Danish greeting is in
  // English, the Korean one does not contain WEX, and the Thai one ends without a comma.
  const Case cases[] = {
      {"english", "Hello WEX,", "Regarding Issue/Feedback"},
      {"arabic", "مرحبا WEX,", "فيما يتعلق بمسألة أو ردود الفعل"},
      {"french", "bonjour WEX,", "concernant le problème ou les commentaires"},
      {"german", "Hallo WEX,", "in Bezug auf Problem oder Feedback"},
      {"greek", "γεια WEX,", "σχετικά με την έκδοση ή την ανατροφοδότηση"},
      {"italian", "ciao WEX,", "per quanto riguarda la questione o il feedback"},
      {"polish", "cześć WEX,", "dotyczące problemu lub opinii"},
      {"portuguese", "ola WEX,", "sobre questão ou feedback"},
      {"russian", "привет WEX,", "относительно вопроса или обратной связи"},
      {"turkish", "merhaba WEX,", "konu ile ilgili veya geribildirim"},
      {"chineses", "你好WEX,", "关于问题或反馈"},
      {"chineseT", "你好WEX,", "關於問題或反饋"},
      {"danish", "Hello WEX,", "vedrørende spørgsmål eller feedback"},
      {"japanese", "こんにちはWEX,", "問題やフィードバックに関して"},
      {"korean", "안녕하십니까?,", "문제 또는 피드백 관련"},
      {"malay", "hello WEX,", "mengenai isu atau maklum balas"},
      {"spanish", "hola WEX,", "con respecto a la cuestión o comentarios"},
      {"swedish", "hej WEX,", "angående problem eller feedback"},
      {"vietnamese", "xin chào WEX,", "về vấn đề hoặc phản hồi"},
      {"dutch", "hallo WEX,", "over kwestie of feedback"},
      {"czech", "ahoj WEX,", "týkající se problému nebo zpětné vazby"},
      {"Hindi", "हैलो वेक्स,", "मुद्दे / प्रतिक्रिया के बारे में"},
      {"indonesia", "Halo wex,", "Tentang tanggapan"},
      {"thai", "สวัสดี wex", "ปัญหา / ข้อเสนอแนะ"},
      {"hungarian", "Szia wex,", "Kérdések / Visszajelzés"},
  };
  // A language added to the game without a row here fails at this point instead of going
  // unchecked.
  ASSERT_EQ(std::size(cases), kLanguageCount);
  for (const Case& language : cases) {
    const Links::SupportMail mail = composedIn(std::string(language.id));
    EXPECT_EQ(mail.subj, language.subject) << language.id;
    const std::vector<std::string> body = lines(mail.MySpecs);
    // Stops the test on a wrong count, because the lines are read by index up to 12 below. They
    // are four device lines, a blank, the greeting, a blank, game and version, a blank, then
    // issue, level and comment.
    ASSERT_EQ(body.size(), 13U) << language.id << ": " << mail.MySpecs;
    // Nothing fills the device lines: each ends with its label and the colon.
    for (const std::size_t line : {0, 1, 2, 3, 10}) {
      // The ending " : " is three characters long, so a longer line is one that has a label in
      // front of it.
      EXPECT_TRUE(body[line].ends_with(" : ") && body[line].size() > 3) << language.id << ": " << body[line];
    }
    EXPECT_EQ(body[1], "Api : ");
    EXPECT_EQ(body[5], language.greeting) << language.id;
    for (const std::size_t line : {4, 6, 9}) EXPECT_EQ(body[line], "") << language.id << " line " << line;
    EXPECT_TRUE(body[7].ends_with(": Nimbo Vale")) << language.id << ": " << body[7];
    EXPECT_TRUE(body[8].ends_with(": " + std::string(kVersion))) << language.id << ": " << body[8];
    // Checked without a space before the colon, as the English line reads "For Level: ".
    EXPECT_TRUE(body[11].ends_with(": ")) << language.id << ": " << body[11];
    EXPECT_TRUE(body[12].ends_with(" : ")) << language.id << ": " << body[12];
  }
  // The loop leaves most labels open; the whole English text pins down their wording and the line
  // breaks.
  EXPECT_EQ(
      composedIn("english").MySpecs,
      "Device OS : \nApi : \nDevice Manufacturer : \nDevice Model : \n\nHello WEX,\n\nGame: Nimbo Vale\n"
      "For Version: " +
          std::string(kVersion) + "\n\nWrite Your Issue : \nFor Level: \nComment : ");
  EXPECT_EQ(composedIn("klingon").MySpecs, composedIn("english").MySpecs)
      << "a language the game does not know is shown in English, and so is the mail";
}

TEST_F(SupportMail, TheLinkCarriesSubjectAndBodyEncodedAndThePrivacyContactCarriesThemEmpty) {
  for (const std::string language : {"english", "german", "Hindi", "thai", "arabic"}) {
    const Links::SupportMail mail = composedIn(language);
    // Drops the mail of the language before, so that entry 0 is the one just sent.
    device.outgoing.clear();
    links.EmailWex1c();
    ASSERT_EQ(device.outgoing.size(), 1U);
    const std::string& link = device.outgoing[0].text;
    const std::string start =
        "mailto:support@wex.example?cc=studio@wex.example,quality@wex.example,players@wex.example&subject=";
    ASSERT_TRUE(link.starts_with(start)) << link;
    // An "&" within the subject must be encoded, so the first match is the true start of the body.
    const std::size_t body = link.find("&body=");
    ASSERT_NE(body, std::string::npos) << link;
    EXPECT_EQ(decoded(std::string_view(link).substr(start.size(), body - start.size())), mail.subj);
    // 6 is the length of "&body=".
    EXPECT_EQ(decoded(std::string_view(link).substr(body + 6)), mail.MySpecs) << language;
  }
  device.outgoing.clear();
  // The recipients are the same as in the support mail, and both fields are still there, though
  // empty.
  links.PrivacyCtFun();
  EXPECT_EQ(device.outgoing.at(0).text,
            "mailto:support@wex.example?cc=studio@wex.example,quality@wex.example,players@wex.example"
            "&subject=&body=");
}

}  // namespace
}  // namespace nimbo
