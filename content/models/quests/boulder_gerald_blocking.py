"""Gerald, a big round boulder sitting across the south path."""

import boulder_props

boulder_props.blocking()
