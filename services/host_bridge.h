// The bridge to the host application: carries one JSON text per message in each direction.
#pragma once
#include <functional>
#include <string>

namespace host {

class Bridge {
public:
    virtual ~Bridge() = default;
    // Hands one message to the host. Returns false when the host's receiving method is missing.
    virtual bool send(const std::string& json) = 0;
};

// The bridge in use; the desktop stand-in unless another is installed.
Bridge& bridge();
// Records the message in the run's trace, then hands it to the bridge in use.
bool send(const std::string& json);
void setBridge(Bridge* b);  // null restores the desktop stand-in

// The desktop stand-in: logs each message as one line on stderr.
class DesktopBridge : public Bridge {
public:
    bool send(const std::string& json) override;
};

}  // namespace host
