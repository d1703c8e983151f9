#pragma once
// Mirrors the progress window's state on a taskbar button. The progress window only calls it; the
// party that supplies one decides which button it drives. User-interface thread only.
#include <QtGlobal>

class TaskbarProgress {
public:
    enum class State { NoProgress, Indeterminate, Normal };

    virtual ~TaskbarProgress() = default;
    virtual void setState(State state) = 0;
    // `completed` of `total`.
    virtual void setValue(qint64 completed, qint64 total) = 0;
};
