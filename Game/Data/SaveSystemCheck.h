// Whether the save games work, as the day flow asks before it saves at the
// end of a day.
//
// The save-game manager runs the profile's save blocks, so it stands above
// the profile; it sets the query from a static initialiser. Without a query
// saving counts as working. Main thread only.
#pragma once

#include <utility>

class SaveSystemCheck
{
public:
    using Query = bool (*)();

    // Answers the query it replaces.
    static Query SetQuery(Query newQuery) { return std::exchange(query, newQuery); }
    static bool IsWorking() { return query == nullptr || query(); }

private:
    static inline Query query = nullptr;
};
