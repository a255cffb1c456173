#pragma once
#include <string>

/// The share sheet.
class IShareService {
public:
    virtual ~IShareService() = default;
    /// Offers `text` for sharing under `title`; true when the platform took it.
    virtual bool ShareText(const std::string& text, const std::string& title) = 0;
};
