// Writing a mail to the game's makers: the device's composer, or a mail link for the system's mail program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace services {

struct Mail {
    std::vector<std::string> recipients;
    std::string subject;
    std::string body;
};

class MailComposer {
public:
    virtual ~MailComposer() = default;

    /// Whether the device has a composer of its own.
    virtual bool CanSendMail() const = 0;
    /// Opens the composer with the mail filled in; `closed` is called when the player closes it, on the main thread
    /// in a later frame, while `owner` lives.
    virtual void Compose(const engine::Object& owner, const Mail& mail, std::function<void()> closed) = 0;
    /// Hands a mailto address to the system's mail program; false when it cannot be opened.
    virtual bool OpenMailLink(std::string_view link) = 0;

    /// The composer the game uses: the local one unless another was installed.
    static MailComposer& Get();
    /// Installs a composer (a test's); null brings back a new local one.
    static void Install(std::unique_ptr<MailComposer> composer);
};

/// The desktop has no composer of the game's own: mail goes through a mail link, and a composer asked for all the
/// same closes at once, sending nothing.
class LocalMailComposer : public MailComposer {
public:
    bool CanSendMail() const override { return false; }
    void Compose(const engine::Object& owner, const Mail& mail, std::function<void()> closed) override;
    bool OpenMailLink(std::string_view link) override;
};

} // namespace services
