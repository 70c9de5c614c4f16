#pragma once

#include <string>

namespace Analytics {

// What analytics reads of a remote configuration: the experiment the user is in.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    // The service's "UserExperiment" text; empty until the service provides one.
    virtual const std::string& UserExperiment() const = 0;
};

}  // namespace Analytics
