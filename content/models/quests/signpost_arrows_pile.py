"""The signpost's arrows gathered into a neat pile."""

import signpost_props

signpost_props.arrows_pile()
