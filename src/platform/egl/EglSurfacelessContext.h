#pragma once

#include <string>

namespace engine {

// A GL ES 3 context without any window or display server (Mesa's surfaceless platform, e.g.
// llvmpipe). Used by `hexpile shot` and benchmarks to render offscreen frames.
class EglSurfacelessContext {
public:
    EglSurfacelessContext() = default;
    ~EglSurfacelessContext();
    EglSurfacelessContext(const EglSurfacelessContext&) = delete;
    EglSurfacelessContext& operator=(const EglSurfacelessContext&) = delete;

    // Creates the context and makes it current; false with error() set when not possible.
    bool Create();
    const std::string& error() const { return error_; }
    // The GL renderer string of the live context ("llvmpipe (LLVM ...)").
    std::string rendererName() const;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

}  // namespace engine
