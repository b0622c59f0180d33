// The objectives as the profile reaches them.
//
// The objectives read the profile (statistics, items, facility levels), so
// they stand above it; yet the day flow updates them every frame and starts
// their day, and the patient list asks whether an objective is reached. The
// objective manager implements this interface and sets the source from a
// static initialiser, so it is in place before any profile exists. Without
// a source the profile goes on as though there were no objectives. Main
// thread only.
#pragma once

class ObjectiveProgress
{
public:
    using Source = ObjectiveProgress* (*)();

    virtual ~ObjectiveProgress() = default;

    virtual bool IsObjectiveReached(int index) = 0;
    virtual void Update() = 0;
    virtual void OnNewDay() = 0;

    static void SetSource(Source newSource) { source = newSource; }
    // The objectives, or null without a source.
    static ObjectiveProgress* Find() { return source != nullptr ? source() : nullptr; }

private:
    static inline Source source = nullptr;
};
