"""Virer's old picnic table: a leg snapped, the top askew, a bowl of soup sliding."""

import picnic_props

picnic_props.table(mended=False)
