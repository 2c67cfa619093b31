// What the renderers see of the view.
#pragma once
