// The command line's ranking under bounds: whether the request asks for
// it, what goes with it, the bounds it gives the ranking, and the ranked
// drivers as a table or JSON.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "drivers/bounded_ranking.h"

// --rank with any of --max-vb, --max-f3, --min-spl, --max-velocity,
// --boxes, --goal, --why.
bool asks_for_bounds(const Request& r);
// The bounds' options without --rank; throws UsageError.
void check_bound_options(const Request& r);
// What goes together with the ranking under bounds; throws UsageError.
void check_ranking_under_bounds(const Request& r);

// The request's bounds and goal; the radiator of --radiator where given.
RankingBounds ranking_bounds(const Request& r, const Driver* radiator);
RankingGoal ranking_goal(const Request& r);

// The table's file names shortened as the listing shortens them and the
// brands and models cut to ranking_name_columns (the library: of the names
// a shortened name must tell apart); the port's cross-section rounded up.
std::string ranking_under_bounds_text(const Request& r, const BoundedRanking& ranking, const std::vector<Driver>& library);
std::string ranking_under_bounds_json(const Request& r, const BoundedRanking& ranking);
