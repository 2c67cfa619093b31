// What the states see of the view.
#pragma once
