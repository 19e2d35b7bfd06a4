#pragma once
// Leaving the game for another program: links, the mail composer, store pages and the rating
// prompt. Each reports false when nothing on this machine can open what was asked for.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Links {
public:
    /// Opens a checked URL and says whether something took it.
    using Opener = std::function<bool(const std::string& url)>;

    /// The system's opener: a handler for the scheme must exist, then SDL opens the URL.
    Links();
    /// A replacement opener (tests).
    explicit Links(Opener opener) : opener_(std::move(opener)) {}

    /// False when the URL is malformed or nothing can open its scheme.
    bool openURL(const std::string& url);
    /// The mail composer addressed to `to` with `subject` and `body`.
    bool showMailComposer(const std::string& to, const std::string& subject, const std::string& body = "");
    /// The store's rating prompt for the app `storeId` ("market://details?id=..." on this machine).
    bool showRatePrompt(const std::string& storeId);

    /// Every URL handed to the opener, in order (whether or not it opened).
    const std::vector<std::string>& opened() const { return opened_; }

    /// "mailto:a@b.c?subject=Hi%21": RFC 6068 form with the fields percent-encoded.
    static std::string mailtoUrl(const std::string& to, const std::string& subject, const std::string& body);
    /// `text` with everything but letters, digits and "-._~" percent-encoded (a URL query value).
    static std::string percentEncode(const std::string& text);
    /// The URL's scheme when it is well formed (letter, then letters, digits, "+", "." or "-"), else "".
    static std::string schemeOf(const std::string& url);
    /// Whether the desktop has a handler registered for `scheme` (asks xdg-mime, without a shell).
    static bool systemHandles(const std::string& scheme);

private:
    Opener opener_;
    std::vector<std::string> opened_;
};

}  // namespace engine
