/*
 * Checks links, builds mail and store links, and hands them to an opener. showMailComposer and
 * showRatePrompt encode their arguments into a URL and go through openURL, which demands a valid
 * scheme, records the URL and calls opener_. The default opener asks xdg-mime whether the scheme
 * has a handler before it lets SDL open the link.
 */
#include "engine/services/links.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "engine/core/console.hpp"

extern char** environ;

namespace engine {

namespace {

// Works on bytes, so UTF-8 text is escaped byte by byte: "a b&c" becomes "a%20b%26c" and "é"
// becomes "%C3%A9". The unsigned type keeps bytes above 127 valid for isalnum and for the hex
// index.
std::string encodeUnreserved(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Runs `argv` (no shell) and gives its standard output, or nothing when it cannot run.
std::string runForOutput(std::vector<std::string> args) {
    // posix_spawnp wants writable, null-terminated strings and a null at the end of the array;
    // args is a by-value copy that must outlive the spawn call.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    // Both pipe ends close on exec in the child; the copy that dup2 makes as its standard output
    // stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's copy of the write end is closed right after this, since read would otherwise
    // never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = ::read(out[0], buf, sizeof buf)) > 0 && text.size() < 4096) text.append(buf, n);
        // Waiting reaps the child so that it does not linger as a zombie. Output from a child that
        // failed or was killed by a signal is discarded.
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
    }
    ::close(out[0]);
    return text;
}

bool systemOpen(const std::string& url) {
    const std::string scheme = Links::schemeOf(url);
    // SDL_OpenURL reports success even when nothing can open the URL, so ask first.
    if (!Links::systemHandles(scheme)) {
        console("links", formatText("Nothing on this machine opens \"%s:\" links", scheme.c_str()));
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        console("links", formatText("Cannot open %s: %s", url.c_str(), SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace

Links::Links() : opener_(systemOpen) {}

std::string Links::schemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return {};
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = url[i];
        if (!std::isalnum(c) && c != '+' && c != '.' && c != '-') return {};
    }
    // Control characters are refused anywhere in the URL, not just in the scheme.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

bool Links::systemHandles(const std::string& scheme) {
    // The scheme has to survive schemeOf unchanged, so "HTTP" is refused here and only lower-case
    // letters, digits, "+", "." and "-" reach the command's argument.
    if (scheme.empty() || scheme != schemeOf(scheme + ":")) return false;
    std::string handler = runForOutput({"xdg-mime", "query", "default", "x-scheme-handler/" + scheme});
    while (!handler.empty() && std::isspace(static_cast<unsigned char>(handler.back()))) handler.pop_back();
    return !handler.empty();
}

bool Links::openURL(const std::string& url) {
    if (schemeOf(url).empty()) {
        console("links", formatText("Not a URL that can be opened: \"%s\"", url.c_str()));
        return false;
    }
    // Recorded before the opener runs, so a URL that then fails to open is in the list too.
    opened_.push_back(url);
    return opener_ && opener_(url);
}

std::string Links::mailtoUrl(const std::string& to, const std::string& subject, const std::string& body) {
    // The address keeps its "@"; everything else of it is encoded so it cannot add fields.
    const std::string encoded = encodeUnreserved(to);
    std::string url = "mailto:";
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // A "%" typed in the address has become "%25", so "%40" here can come only from an "@".
        // The loop's own step covers the third character.
        if (encoded.compare(i, 3, "%40") == 0) {
            url += '@';
            i += 2;
        } else {
            url += encoded[i];
        }
    }
    std::string fields;
    if (!subject.empty()) {
        fields += "subject=";
        fields += encodeUnreserved(subject);
    }
    if (!body.empty()) {
        if (!fields.empty()) fields += '&';
        fields += "body=";
        fields += encodeUnreserved(body);
    }
    if (!fields.empty()) {
        url += '?';
        url += fields;
    }
    return url;
}

bool Links::showMailComposer(const std::string& to, const std::string& subject, const std::string& body) {
    return openURL(mailtoUrl(to, subject, body));
}

bool Links::showRatePrompt(const std::string& storeId) {
    // Encoding the id keeps characters such as "&" from starting another query field.
    return openURL("market://details?id=" + encodeUnreserved(storeId));
}

std::string Links::percentEncode(const std::string& text) { return encodeUnreserved(text); }

}  // namespace engine
